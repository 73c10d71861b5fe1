// The whole machine, with what the tests of POST prepare and observe.
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "platform/uefi/media.h"
#include "platform/variables/boot_flow.h"
#include "platform/variables/passwords.h"
#include "platform/variables/setup.h"
#include "tests/harness/machine.h"

using Order = std::vector<uint16_t>;
using testing::ElementsAre;
using testing::IsEmpty;

// Its three disks get the boot options 1 to 3 at the first start.
class PostMachine : public Machine {
 public:
  PostMachine();

  // While the machine is off.

  // A program on the USB drive that notes its name in `started` and returns `status`.
  DevicePath AddLoader(const std::string& name, EFI_STATUS status = EFI_ABORTED);
  void AddOption(std::u16string_view variable, std::u16string_view name, const DevicePath& path,
                 uint32_t attributes = LOAD_OPTION_ACTIVE);
  void SetOrder(const Order& order);
  void SetTimeout(uint16_t seconds);
  void SetPasswords(std::u16string_view post, std::u16string_view setup,
                    QuietBoot logo = QuietBoot::kScaledLogo);
  // Starts the machine once, so that the board creates its variables, and changes "Setup".
  void ChangeSetup(const std::function<void(SETUP_VARIABLE&)>& change);

  // Right after PowerOn.
  void SetBootFlow(BootFlow flow);

  // Runs until POST waits for a key, which it then does for ever. `prepare` runs first, when the
  // machine is on and nothing has been loaded.
  PostMachine& PowerOnAndWait(const std::function<void()>& prepare = nullptr);

  // Runs `body` from that wait, as a platform driver could, until it ends or waits for keys itself.
  PostMachine& Call(std::function<void()> body);
  bool call_returned() const { return call_returned_; }

  bool AwaitText(std::string_view text);
  bool AwaitSetup();
  bool Reported(uint32_t type, uint32_t value);
  Order StoredOrder();

  std::vector<std::string> started;

 private:
  static EFI_STATUS EFIAPI RunPendingCall(struct PLATFORM_POST_KEY_PROTOCOL*, uint64_t);

  std::function<void()> pending_call_;
  bool call_returned_ = false;
};
