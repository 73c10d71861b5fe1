#include "tests/text_ui/browser/browser.h"

#include "board/setup/default_variables.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/boot/legacy_order.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/data/tables.h"
#include "setup_core/variables/variable_cache.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/browser/page_history.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/screen_buffer.h"

namespace {

using browser_forms::kForms;
using browser_forms::kValuesStore;

constexpr uint16_t kFirstPage = 1;

uint32_t ValuesIndex() { return PageControls(Pages()[kFirstPage])[0].variable_index; }

void LoadForms(sim::FirmwareVolume& volume) {
  constexpr EFI_GUID kFile = "9A47C0E2-6D13-4B58-8F21-E5B3D6709C4A"_guid;
  constexpr EFI_GUID kSetupDataSection = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;
  Bytes section = CopyBytes(BytesOf(kSetupDataSection));
  section.insert(section.end(), kForms.setup_data.begin(), kForms.setup_data.end());
  volume.AddSection(kFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID, section);

  static const DevicePath* const path = &(new DevicePath)->AppendFirmwareFile(kFile);
  HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->FilePath =
      const_cast<EFI_DEVICE_PATH_PROTOCOL*>(path->get());
  ASSERT_EQ(LoadSetupData(gImageHandle), EFI_SUCCESS);
  ParseSetupDataHeader();
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  ASSERT_EQ(PrepareSetupData(), EFI_SUCCESS);
}

}  // namespace

Browser::Browser() {
  board::CreateMissingStores(kForms);
  board::PublishDefaultStores(kForms);
  const std::vector<uint16_t> boot_order = {1, 2, 3};
  nvram().Write(u"BootOrder", kGlobalVariableGuid, EncodeOrder(boot_order));
  nvram().Write(u"LegacyDevOrder", kLegacyOrderGuid, EncodeOrder(boot_order));
  for (const uint16_t number : boot_order) gBootOptions.push_back({number, BOOT_OPTION::kActive});
  gBootOrderDisabledMarker = 0xFFFF;
  driver_.Install();
  LoadForms(volume());

  gPostState = PostState::kInSetup;
  gApplication = new APPLICATION_OBJECT;
  gActionSource = &gApplication->action_source();
  EXPECT_EQ(gApplication->Initialize(), EFI_SUCCESS);
  gApplication->ShowPage(kFirstPage, RedrawKind::kNewTab);
  PushPageHistory(kRootPage, kFirstPage);
  Show([this] { RunBrowser(); });
}

Browser::~Browser() { DestroyBrowser(); }

void Browser::RunBrowser() {
  APPLICATION_OBJECT& application = *gApplication;
  ACTION_OBJECT& source = application.action_source();
  for (; !application.exit_requested; source.ClearAction()) {
    if (application.redraw_requested) {
      if (application.redraw_kind != RedrawKind::kValues) ClearScreen();
      application.current_page()->Draw();
      application.redraw_requested = false;
    }
    FlushScreenBuffer();

    if (click_) source.SetAction(*std::exchange(click_, std::nullopt));
    if (EFI_ERROR(source.GetAction())) continue;
    // Frames pass no clicks on, so those for an open list go to its control directly.
    FRAME_OBJECT& frame = application.current_page()->main_frame();
    if (source.click() && frame.IsEditing()) {
      frame.selected_control()->HandleAction(source);
    } else if (EFI_ERROR(application.current_page()->HandleAction(source))) {
      application.HandleAction(source);
    }
  }
}

Browser& Browser::Select(std::string_view prompt) {
  for (int step = 0; step < 40 && SelectedPrompt() != prompt; ++step) Press(Key::kDown);
  EXPECT_EQ(SelectedPrompt(), prompt) << console().Text();
  return *this;
}

Browser& Browser::Click(uint32_t column, uint32_t row, ClickKind kind) {
  click_ = {row, column, kind};
  RunFor(kSettleTime);
  return *this;
}

Browser& Browser::Enter(std::u16string_view text) {
  Type(text).Press(Key::kEnter);
  return *this;
}

void Browser::SaveAndExit() {
  Click(70, 23);
  EXPECT_TRUE(Shows("Save configuration and exit?"));
  Press(Key::kEnter);
  EXPECT_TRUE(finished());
}

std::string Browser::SelectedPrompt() {
  const CONTROL_OBJECT* control = gApplication->current_page()->main_frame().selected_control();
  return control ? TextAt(kPromptColumn, control->row(), kValueColumn - kPromptColumn) : "";
}

std::string Browser::ValueOf(std::string_view prompt) {
  for (size_t row = kFirstRow; row < console().rows(); ++row) {
    if (TextAt(kPromptColumn, row, kValueColumn - kPromptColumn) != prompt) continue;
    return TextAt(kValueColumn, row, kHelpColumn - kValueColumn - 2);
  }
  return "";
}

uint16_t Browser::CurrentForm() const {
  return Pages()[gApplication->current_page_index()].form_id;
}

browser_forms::ValuesStore Browser::Cached() {
  browser_forms::ValuesStore values;
  GetVariableValue(ValuesIndex(), 0, sizeof(values), &values);
  return values;
}

browser_forms::ValuesStore Browser::Stored() {
  return board::ReadStoreAs<browser_forms::ValuesStore>(kValuesStore);
}

void Browser::SetCached(const browser_forms::ValuesStore& values) {
  SetVariableValue(ValuesIndex(), 0, sizeof(values), &values);
  RequestBrowserRedraw();
  RunFor(kSettleTime);
}
