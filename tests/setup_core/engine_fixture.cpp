#include "tests/setup_core/engine_fixture.h"

#include "platform/protocol.h"
#include "setup_core/actions/prepare_setup.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/languages.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "support/text.h"
#include "tests/harness/build_folder.h"

namespace {

constexpr EFI_GUID kDriverFile = "AAAAAAAA-2222-3333-4444-555555555555"_guid;
constexpr EFI_GUID kSetupDataSection = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

const EFI_HII_PACKAGE_LIST_HEADER* AsPackageList(ConstByteSpan bytes) {
  return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(bytes.data());
}

[[noreturn]] void Missing(std::u16string_view text) {
  std::fprintf(stderr, "no page or control \"%s\"\n", ToUtf8(text).c_str());
  std::abort();
}

}  // namespace

EngineTest::EngineTest()
    : EngineTest(ReadHostFile(InBuildFolder("generated/resources/strings.hii"))) {}

EngineTest::EngineTest(ConstByteSpan strings) {
  LocateHiiProtocols();
  gHiiDatabase->NewPackageList(gHiiDatabase, AsPackageList(strings), nullptr, &gEngineHiiHandle);
  firmware_.nvram().Write(u"PlatformLang", kGlobalVariableGuid, BytesOf("en-US"));
  gLanguageList = {{"en-US"}, {"fr-FR"}, {"de"}};
  board::CreateMissingStores(demo_forms::kForms);
  for (board::FormSetDriver* driver : {&demo_, &second_, &card_}) driver->Install();
}

EFI_STATUS EngineTest::LoadEngine(ConstByteSpan blob) {
  sim::FirmwareVolume& volume = firmware_.volume();
  volume.AddSection(kDriverFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID, BytesOf(kDriverFile));
  if (!blob.empty()) {
    volume.AddSection(kDriverFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID,
                      ByteWriter().Write(kSetupDataSection).Append(blob).bytes());
  }
  const EFI_STATUS status = LoadSetupData(firmware_.images().Add(
      nullptr, nullptr, volume.handle(), DevicePath().AppendFirmwareFile(kDriverFile).get()));
  if (EFI_ERROR(status)) return status;
  ParseSetupDataHeader();
  return LoadVariableCache();
}

void EngineTest::EnterSetup(ConstByteSpan blob) {
  ASSERT_EQ(LoadEngine(blob), EFI_SUCCESS);
  ASSERT_EQ(PrepareSetupData(), EFI_SUCCESS);
}

void EngineTest::Update(const board::FormSetDriver& driver, ConstByteSpan package_list) {
  ASSERT_EQ(gHiiDatabase->UpdatePackageList(gHiiDatabase, driver.hii_handle(),
                                            AsPackageList(package_list)),
            EFI_SUCCESS);
}

PAGE_RECORD& EngineTest::Page(std::u16string_view title) {
  for (PAGE_RECORD& page : Pages()) {
    if (page.is_bound() && GetHiiString(page.hii_handle, page.title_id, "en-US") == title)
      return page;
  }
  Missing(title);
}

CONTROL_RECORD& EngineTest::Control(std::u16string_view prompt) {
  CONTROL_RECORD* found = nullptr;
  ForEachBoundControl([&](CONTROL_RECORD& control) {
    if (!found && GetHiiString(control.hii_handle, control.prompt_id, "en-US") == prompt) {
      found = &control;
    }
  });
  if (!found) Missing(prompt);
  return *found;
}

uint64_t EngineTest::ValueOf(std::u16string_view prompt) {
  const CONTROL_RECORD& control = Control(prompt);
  uint64_t value = 0;
  EXPECT_EQ(GetVariableValue(control.variable_index, GetIfrVarOffset(control),
                             std::min(GetControlStorageWidth(control), sizeof(value)), &value),
            EFI_SUCCESS);
  return value;
}

EFI_STATUS EngineTest::Change(std::u16string_view prompt, ConstByteSpan value) {
  const CONTROL_RECORD& control = Control(prompt);
  Bytes fitted(GetControlStorageWidth(control));
  CopyInto(fitted, value);
  SaveOldQuestionValue(&control);
  const EFI_STATUS status = SetVariableValue(control.variable_index, GetIfrVarOffset(control),
                                             fitted.size(), fitted.data());
  if (!control.is_interactive()) return status;
  return InvokeQuestionCallback(control, control.question_id, EngineAction::kChanging);
}

EFI_STATUS EngineTest::Change(std::u16string_view prompt, uint64_t value) {
  return Change(prompt, BytesOf(value));
}

demo_forms::ValuesStore EngineTest::StoredValues() {
  return board::ReadStoreAs<demo_forms::ValuesStore>(demo_forms::kValuesStore);
}

demo_forms::SettingsStore EngineTest::StoredCardSettings() {
  return board::ReadStoreAs<demo_forms::SettingsStore>(demo_forms::kSettingsStore);
}

void EngineTest::Watch(const EFI_GUID& event, const char* name) {
  Watcher& watcher = watchers_.emplace_back(Watcher{this, name});
  const EFI_EVENT_NOTIFY note = [](EFI_EVENT, void* context) EFIAPI {
    const auto* watcher = static_cast<Watcher*>(context);
    watcher->test->events_.push_back(watcher->name);
  };
  watcher.event = ScopedEvent::OnProtocol(event, note, &watcher);
}

CountedRoutes::CountedRoutes(EFI_HANDLE driver, std::function<void()> then)
    : access_(HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver)) {
  routed.clear();
  then_ = std::move(then);
  passed_on_ = access_->RouteConfig;
  access_->RouteConfig = Route;
}

CountedRoutes::~CountedRoutes() {
  access_->RouteConfig = passed_on_;
  then_ = {};
}

EFI_STATUS EFIAPI CountedRoutes::Route(EFI_HII_CONFIG_ACCESS_PROTOCOL* access,
                                       const char16_t* configuration, const char16_t** progress) {
  routed.emplace_back(configuration);
  const EFI_STATUS status = passed_on_(access, configuration, progress);
  if (then_) then_();
  return status;
}
