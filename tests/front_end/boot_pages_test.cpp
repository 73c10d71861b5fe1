// The two boot menus, the start page and the pages behind it.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/boot_pages/boot_menu_popup.h"
#include "front_end/boot_pages/start_page.h"
#include "front_end/dialogs/message_box.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "platform/protocol.h"
#include "platform/protocols/image_package.h"
#include "platform/variables/front_end.h"
#include "tests/harness/setup_machine.h"
#include "toolkit/core/root_control.h"
#include "toolkit/core/widget.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/rendering/surface.h"
#include "toolkit/rendering/window_manager.h"
#include "toolkit/text/font.h"

namespace {

using testing::ElementsAre;
using Words = std::vector<uint16_t>;

class BootPages : public testing::Test {
 protected:
  // The disks get their boot options, 1 to 3, at the first start.
  void SetUp() override { machine.PowerOn().AwaitBoot(); }

  void Disable(const char16_t* option) {
    Bytes data = machine.nvram().Read(option);
    data.at(0) &= ~LOAD_OPTION_ACTIVE;
    machine.nvram().Write(option, kGlobalVariableGuid, data);
  }

  SetupMachine& OpenPostMenu() {
    EXPECT_TRUE(
        machine.PowerOn().PressUntil(Key::kF8, [&] { return machine.ShownPage() == "list"; }));
    return machine.Wait(500ms);
  }

  SetupMachine& OpenStartPage() {
    machine.PowerOnIntoSetup().Call(ExitCurrentForm).Click("Ok");
    EXPECT_EQ(machine.ShownPage(), "start");
    return machine;
  }

  SetupMachine& OpenPanel(int place) {
    return machine.Press(Key::kRight, place).Press(Key::kEnter);
  }

  Words Stored(const char16_t* name, const EFI_GUID& vendor = kGlobalVariableGuid) {
    const Bytes bytes = machine.nvram().Read(name, vendor);
    Words words(bytes.size() / 2);
    if (!words.empty()) std::memcpy(words.data(), bytes.data(), 2 * words.size());
    return words;
  }

  void StorePanelOrder(const Words& order) {
    machine.nvram().Write(kPanelOrderName, kPanelOrderGuid, ElementBytes(order));
  }

  Words SavedPanelOrder() {
    EXPECT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
    return Stored(kPanelOrderName, kPanelOrderGuid);
  }

  SetupMachine machine;
};

TEST_F(BootPages, PostMenuBootsTheChoiceOrTheFirstItemOrEntersTheSetup) {
  Disable(u"Boot0002");
  OpenPostMenu().Screenshot("post_boot_menu");
  EXPECT_EQ(machine.Press(Key::kDown).Press(Key::kEnter).AwaitBoot(), "Disk 3");
  EXPECT_EQ(OpenPostMenu().Press(Key::kDown).Press(Key::kEscape).AwaitBoot(), "Disk 1");
  EXPECT_EQ(OpenPostMenu().Click("Enter Setup").Wait(1s).ShownPage(), "advanced mode");
}

size_t CountSurfaces(const CWidget& widget) {
  size_t count = widget.GetSurface() ? 1 : 0;
  for (const CWidget* child : widget.Children()) count += CountSurfaces(*child);
  return count;
}

// What shows the setup while it is held: the widgets and their pictures, the picture of the screen,
// decoded images and fonts; and the setup's own pages, which a boot from the start page frees.
struct SetupScreenMemory {
  int64_t surface_bytes = gSurfaceBytes;
  bool widgets_held = GetRootControl() != nullptr;
  size_t live_widgets = CountLiveWidgets();
  bool setup_pages_held = gAdvancedFrame || gEasyModePage;
  size_t surfaces = widgets_held ? CountSurfaces(*GetWindowManager().GetRootWidget()) : 0;
  // The image cache itself, its entries and tables, is freed too.
  bool image_cache_held = ImageCacheExists();
  size_t image_bytes = image_cache_held ? GetImageCache().DecodedBytes() : 0;
  size_t fonts = LoadedFontCount();
  bool screen_held = !GetWindowManager().GetScreenPixels().empty();
  bool package_held = [] {
    auto* images = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>();
    const uint8_t* data = nullptr;
    size_t size = 0;
    return images->GetImage(images, &kToolkitImagePackageGuid, 1, &data, &size) != EFI_NOT_READY;
  }();
};

TEST_F(BootPages, BootingFromTheSetupGivesBackWhatShowsItAndDrawsItAgainOnReturn) {
  std::optional<SetupScreenMemory> at_boot;
  machine.on_boot = [&] { at_boot.emplace(); };
  EXPECT_EQ(OpenPostMenu().Press(Key::kEnter).AwaitBoot(), "Disk 1");
  ASSERT_TRUE(at_boot);
  EXPECT_FALSE(at_boot->widgets_held);
  EXPECT_EQ(at_boot->surface_bytes, 0);
  EXPECT_EQ(at_boot->live_widgets, 0u);
  EXPECT_FALSE(at_boot->image_cache_held);
  EXPECT_EQ(at_boot->fonts, 0u);
  EXPECT_FALSE(at_boot->screen_held);
  EXPECT_FALSE(at_boot->package_held);

  // A page that the boot returns to is drawn whole again, with its pictures and fonts.
  at_boot.reset();
  machine.on_boot = nullptr;
  machine.AddProgram("shell", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    at_boot.emplace();
    return EFI_ABORTED;
  });
  machine.usb().files[u"\\shell.efi"] = sim::SimulatedImage("shell");
  OpenStartPage().Press(Key::kRight, 2).Wait(1s);
  const std::vector<uint32_t> before(GetWindowManager().GetScreenPixels().begin(),
                                     GetWindowManager().GetScreenPixels().end());
  EXPECT_EQ(machine.Press(Key::kEnter).Wait(1s).ShownPage(), "start");
  ASSERT_TRUE(at_boot);
  EXPECT_FALSE(at_boot->widgets_held);
  EXPECT_EQ(at_boot->surface_bytes, 0);
  EXPECT_EQ(at_boot->live_widgets, 0u);
  EXPECT_FALSE(at_boot->image_cache_held);
  const SetupScreenMemory after;
  EXPECT_TRUE(after.image_cache_held);
  EXPECT_GT(after.surfaces, 0u);
  EXPECT_GT(after.image_bytes, 0u);
  EXPECT_GT(after.fonts, 0u);
  EXPECT_TRUE(after.package_held);
  EXPECT_TRUE(std::ranges::equal(GetWindowManager().GetScreenPixels(), before));
  // The setup's pages, freed while the shell ran, are there again behind the start page.
  EXPECT_FALSE(at_boot->setup_pages_held);
  EXPECT_TRUE(after.setup_pages_held);
  EXPECT_EQ(machine.Press(Key::kLeft, 2).Press(Key::kEnter).Wait(1s).ShownPage(), "advanced mode");
  EXPECT_EQ(machine.Open("Boot").ValueOf("Fast Boot"), "Enabled");
}

// A boot from a form frees the frame, whose nodes would be strewn over the memory that the booting
// system is given, and the frame comes back as it was: the same form with the same row focused
// and scrolled to, the same way back from each form, and the value changed and not saved.
TEST_F(BootPages, ABootFromAFormFreesTheFrameAndComesBackToTheSameFormRowWayAndValue) {
  std::optional<SetupScreenMemory> at_boot;
  bool form_held_at_boot = true;
  machine.AddProgram("Disk 2", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    at_boot.emplace();
    form_held_at_boot = gCurrentFormNode != nullptr;
    return EFI_ABORTED;
  });
  machine.PowerOnIntoSetup().Open("Advanced").Open("Onboard Devices Configuration");
  // The last row of its form, which leads on to the next.
  machine.Open("Serial Port Configuration");
  machine.Open("Boot").Choose("Fast Boot", "Disabled");
  const std::string second = machine.ValueOf("Boot Option #2");
  machine.Select(second);
  const std::optional<PixelRect> row_place = machine.PlaceOf(second);
  ASSERT_TRUE(row_place);

  machine.Press(Key::kEnter).Wait(1s);
  ASSERT_TRUE(at_boot);
  EXPECT_FALSE(at_boot->setup_pages_held);
  EXPECT_FALSE(form_held_at_boot);
  EXPECT_FALSE(at_boot->widgets_held);

  ASSERT_EQ(machine.ShownPage(), "advanced mode");
  // The hardware monitor shows its readings as they were last read, not none until it has read
  // every sensor again.
  EXPECT_FALSE(machine.Shows("N/A"));
  EXPECT_EQ(machine.FormTitle(), "Boot");
  EXPECT_EQ(machine.Focused(), second);
  EXPECT_EQ(machine.PlaceOf(second), row_place);
  EXPECT_EQ(machine.ValueOf("Fast Boot"), "Disabled");
  // The menu entry leads back to the form where it was left, and Esc from there the way that the
  // user came down, to the row that led on.
  EXPECT_EQ(machine.Open("Advanced").FormTitle(), "Serial Port Configuration");
  EXPECT_EQ(machine.Press(Key::kEscape).FormTitle(), "Onboard Devices Configuration");
  EXPECT_EQ(machine.Focused(), "Serial Port Configuration");
  // The change is still pending: it is what a save writes.
  EXPECT_TRUE(machine.Press(Key::kF10).Click("Ok").AwaitReset());
  EXPECT_EQ(machine.PowerOnIntoSetup().Open("Boot").ValueOf("Fast Boot"), "Disabled");
}

// Handlers free pages and hold on to them across calls, so a boot that a dialog's handler asks for
// waits until every modal loop and handler has returned; the dialog ends unanswered.
TEST_F(BootPages, ABootAskedForInsideADialogRunsOnceTheDialogHasEnded) {
  std::optional<SetupScreenMemory> at_boot;
  bool in_dialog = false, dialog_open_at_boot = false;
  machine.AddProgram("shell", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    at_boot.emplace();
    dialog_open_at_boot = in_dialog;
    return EFI_ABORTED;
  });
  machine.usb().files[u"\\shell.efi"] = sim::SimulatedImage("shell");
  OpenStartPage();
  std::optional<bool> answer;
  machine.Call([&] {
    in_dialog = true;
    answer = ShowMessageBoxStrings(u"Shell", u"Start the shell?", Buttons::kYesNo);
    in_dialog = false;
  });
  ASSERT_TRUE(in_dialog);
  machine.Call(LaunchShellPanel).Wait(1s);
  ASSERT_TRUE(at_boot);
  EXPECT_FALSE(dialog_open_at_boot);
  EXPECT_FALSE(at_boot->widgets_held);
  EXPECT_EQ(answer, false);
  // The setup goes on where it was, and a later dialog waits for its answer as before.
  EXPECT_EQ(machine.ShownPage(), "start");
  answer.reset();
  machine.Call([&] { answer = ShowMessageBoxStrings(u"Shell", u"Again?", Buttons::kYesNo); });
  EXPECT_FALSE(answer);
  machine.Click("Yes");
  EXPECT_EQ(answer, true);
}

// The boot waits for the turn to end, and a leave asked for in that turn, before or after it, is
// not lost: the setup ends once the boot has returned, and the POST goes on to the boot order.
TEST_F(BootPages, ALeaveAskedInTheTurnOfABootEndsTheSetupOnceTheBootHasReturned) {
  int shell_runs = 0;
  machine.AddProgram("shell", [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    ++shell_runs;
    return EFI_ABORTED;
  });
  machine.usb().files[u"\\shell.efi"] = sim::SimulatedImage("shell");
  for (const bool leave_first : {false, true}) {
    SCOPED_TRACE(leave_first ? "leave first" : "boot first");
    OpenStartPage().Call([leave_first] {
      if (leave_first) LeaveSetupPanel();
      LaunchShellPanel();
      if (!leave_first) LeaveSetupPanel();
    });
    EXPECT_EQ(machine.AwaitBoot(), "Disk 1");
  }
  EXPECT_EQ(shell_runs, 2);
}

TEST_F(BootPages, PopupLeavesOutDisabledItems) {
  Disable(u"Boot0001");
  machine.PowerOnIntoSetup().Call(ShowBootMenuPopup);
  EXPECT_EQ(machine.Click("Cancel").ShownPage(), "advanced mode");
  machine.Call(ShowBootMenuPopup).Press(Key::kDown).Press(Key::kEnter);
  EXPECT_EQ(machine.AwaitBoot(), "Disk 3");

  Disable(u"Boot0002");
  Disable(u"Boot0003");
  machine.PowerOnIntoSetup().Call(ShowBootMenuPopup);
  EXPECT_TRUE(machine.Shows("The system cannot find any bootable devices."));
}

TEST_F(BootPages, StartPageKeepsTheOrderOfItsPanels) {
  OpenStartPage().Screenshot("start_page");
  machine.Drag(390, 340, 150, 340);
  EXPECT_EQ(machine.Wait(1s).ShownPage(), "start");
  machine.ClickAt(390, 340);
  EXPECT_THAT(SavedPanelOrder(), ElementsAre(6, 5, 7, 8, 9));

  StorePanelOrder({9, 8, 7, 6, 5});
  EXPECT_EQ(OpenStartPage().Press(Key::kEnter).ShownPage(), "BBS menu");

  for (const Words& damaged : {Words{5, 5, 7, 8, 9}, Words{9, 8}, Words{9, 8, 7, 6, 5, 4}}) {
    StorePanelOrder(damaged);
    machine.PowerOnIntoSetup();
    EXPECT_THAT(SavedPanelOrder(), ElementsAre(5, 6, 7, 8, 9));
  }
}

TEST_F(BootPages, StartPageComesBackWithoutAShellAndGoesOnBooting) {
  OpenStartPage();
  EXPECT_EQ(OpenPanel(2).Wait(1s).ShownPage(), "start");
  EXPECT_EQ(machine.Press(Key::kLeft).Press(Key::kEnter).AwaitBoot(), "Disk 1");
}

TEST_F(BootPages, BootPageWritesTheDraggedOrderWithItsDisabledOptions) {
  Disable(u"Boot0003");
  OpenStartPage();
  OpenPanel(3).Screenshot("boot_page");
  machine.Drag(600, 225, 600, 150);
  EXPECT_EQ(machine.Wait(1s).Press(Key::kEscape).Click("Cancel").ShownPage(), "boot");
  EXPECT_THAT(Stored(u"BootOrder"), ElementsAre(1, 2, 3));
  EXPECT_EQ(machine.Press(Key::kEscape).Click("Ok").ShownPage(), "start");
  EXPECT_THAT(Stored(u"BootOrder"), ElementsAre(2, 1, 3));

  EXPECT_TRUE(OpenPanel(0).Press(Key::kF10).Click("Ok").AwaitReset());
  EXPECT_EQ(machine.PowerOn().AwaitBoot(), "Disk 2");
}

TEST_F(BootPages, BootPageSaysSoWhenTheOrderCannotBeWritten) {
  OpenStartPage();
  OpenPanel(3);
  machine.Drag(600, 225, 600, 150).Wait(1s);
  // Another order has come in meanwhile, and the new one needs more room than the full store has.
  machine.nvram().Write(u"BootOrder", kGlobalVariableGuid, ElementBytes(Words{3, 1}));
  machine.nvram().FillUp();
  machine.Press(Key::kEscape).Click("Ok").Screenshot("boot_order_not_saved");
  EXPECT_TRUE(machine.Shows("The boot order could not be saved. The one before stays in effect."));
  // The full store would refuse every try, so the page lets go of the order.
  EXPECT_EQ(machine.Click("Ok").ShownPage(), "start");
  EXPECT_THAT(Stored(u"BootOrder"), ElementsAre(3, 1));
  // Built again from what is stored, and nothing is pending: leaving writes nothing.
  std::vector<std::string> entries;
  for (const std::string& text : OpenPanel(3).Texts())
    if (text.starts_with("UEFI: ")) entries.push_back(text);
  EXPECT_THAT(entries, ElementsAre("UEFI: Disk 3 (0MB) ", "UEFI: Disk 1 (0MB) "));
  EXPECT_EQ(machine.Press(Key::kEscape).Click("Ok").ShownPage(), "start");
}

TEST_F(BootPages, BbsMenuBootsItsEntry) {
  OpenStartPage();
  OpenPanel(4).Screenshot("bbs_menu");
  EXPECT_EQ(machine.Press(Key::kEscape).Click("Ok").ShownPage(), "start");
  EXPECT_EQ(OpenPanel(4).Press(Key::kDown).Press(Key::kEnter).AwaitBoot(), "Disk 2");
}

}  // namespace
