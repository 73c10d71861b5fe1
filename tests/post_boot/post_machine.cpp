#include "tests/post_boot/post_machine.h"

#include <algorithm>

#include "platform/protocols/platform_post_key.h"
#include "setup_core/boot/load_options.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/text.h"
#include "text_ui/post_state.h"

namespace {

constexpr uint32_t kSetupEnteredCode = 0x03050007;

PostMachine* gMachine = nullptr;

}  // namespace

PostMachine::PostMachine() { gMachine = this; }

DevicePath PostMachine::AddLoader(const std::string& name, EFI_STATUS status) {
  AddProgram(name, [=, this](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    started.push_back(name);
    return status;
  });
  const std::u16string file = u"\\" + AsciiToWideString(name) + u".efi";
  usb().files[file] = sim::SimulatedImage(name);
  return VolumePath(usb()).AppendFile(file);
}

void PostMachine::AddOption(std::u16string_view variable, std::u16string_view name,
                            const DevicePath& path, uint32_t attributes) {
  ByteWriter option;
  option.Le32(attributes).Le16(path.bytes().size()).Utf16z(name).Append(path.bytes());
  nvram().Write(variable, kGlobalVariableGuid, option.bytes());
}

void PostMachine::SetOrder(const Order& order) {
  nvram().Write(u"BootOrder", kGlobalVariableGuid, ElementBytes(order));
}

void PostMachine::SetTimeout(uint16_t seconds) {
  nvram().Write(u"PostTimeout", kSetupVariableGuid, BytesOf(seconds));
}

void PostMachine::SetPasswords(std::u16string_view post, std::u16string_view setup,
                               QuietBoot logo) {
  ByteWriter record;
  for (const auto text : {post, setup}) {
    record.Append(ElementBytes(text)).Fill((kPasswordLength - text.size()) * sizeof(char16_t));
  }
  nvram().Write(kPasswordVariableName, kPasswordVariableGuid, record.Write(logo).bytes(),
                kStoredBootVariable);
}

void PostMachine::ChangeSetup(const std::function<void(SETUP_VARIABLE&)>& change) {
  PowerOn().RunUntil([] { return gPostState != PostState::kStarting; });
  const sim::Nvram::Variable stored = *nvram().Find(kSetupVariableName, kSetupVariableGuid);
  auto setup = ByteReader(stored.data).Read<SETUP_VARIABLE>();
  change(setup);
  nvram().Write(kSetupVariableName, kSetupVariableGuid, BytesOf(setup), stored.attributes);
}

void PostMachine::SetBootFlow(BootFlow flow) {
  nvram().Write(kBootFlowName, kBootFlowGuid, BytesOf(flow), kVolatileBootVariable);
}

PostMachine& PostMachine::PowerOnAndWait(const std::function<void()>& prepare) {
  static PLATFORM_POST_KEY_PROTOCOL poll = {.Poll = RunPendingCall};
  SetTimeout(0xFFFF);
  PowerOn();
  InstallProtocol(&poll);
  if (prepare) prepare();
  EXPECT_TRUE(RunUntil([] { return gPostState == PostState::kPostFlow; }));
  return *this;
}

PostMachine& PostMachine::Call(std::function<void()> body) {
  pending_call_ = std::move(body);
  call_returned_ = false;
  RunUntil([&] { return call_returned_; }, 300ms);
  return *this;
}

EFI_STATUS EFIAPI PostMachine::RunPendingCall(PLATFORM_POST_KEY_PROTOCOL*, uint64_t) {
  if (const auto body = std::exchange(gMachine->pending_call_, nullptr)) {
    body();
    gMachine->call_returned_ = true;
  }
  return EFI_SUCCESS;
}

bool PostMachine::AwaitText(std::string_view text) {
  return RunUntil([&] { return console().Shows(text); }, 10s);
}

bool PostMachine::AwaitSetup() {
  return RunUntil([&] { return Reported(EFI_PROGRESS_CODE, kSetupEnteredCode); }, 10s);
}

bool PostMachine::Reported(uint32_t type, uint32_t value) {
  return std::ranges::count(status_codes().codes(), sim::StatusCodes::Code{type, value}) != 0;
}

Order PostMachine::StoredOrder() { return DecodeOrder(nvram().Read(u"BootOrder")); }
