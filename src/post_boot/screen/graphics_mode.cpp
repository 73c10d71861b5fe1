#include "post_boot/screen/graphics_mode.h"

#include <algorithm>
#include <optional>

#include "platform/device_path.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/variable.h"
#include "platform/variables/passwords.h"
#include "support/byte_reader.h"
#include "text_ui/screen/graphics_screen.h"

namespace {

constexpr GraphicsResolution kFallbackResolution = {1024, 768};

struct [[gnu::packed]] EdidBlock {
  static constexpr uint8_t kFirstTimingIsPreferred = 0x02;

  // Bits 8 to 11 of the active size are the high nibble of `high_bits`.
  struct Axis {
    uint8_t active_low;
    uint8_t blanking_low;
    uint8_t high_bits;

    size_t active() const { return (high_bits & 0xF0) << 4 | active_low; }
  };

  uint8_t identity[0x18];
  uint8_t features;
  uint8_t colours_and_standard_timings[0x1D];
  uint16_t pixel_clock;
  Axis horizontal;
  Axis vertical;
  uint8_t rest[0x42];
};
static_assert(sizeof(EdidBlock) == 128 && offsetof(EdidBlock, horizontal) == 0x38);

std::optional<EdidBlock> ReadEdid(EFI_HANDLE display) {
  const auto* edid = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(display);
  if (!edid || !edid->Edid || edid->SizeOfEdid < sizeof(EdidBlock)) return std::nullopt;
  return ByteReader({edid->Edid, edid->SizeOfEdid}).Read<EdidBlock>();
}

GraphicsResolution NativeResolution(const EdidBlock& edid) {
  if ((edid.features & EdidBlock::kFirstTimingIsPreferred) == 0) return {};
  return {edid.horizontal.active(), edid.vertical.active()};
}

enum class ModeFit { kNone, kFallback, kSameShape, kNative };

ModeFit RateMode(GraphicsResolution mode, GraphicsResolution native) {
  if (native.width != 0 && native.height != 0) {
    if (mode == native) return ModeFit::kNative;
    if (mode.width * native.height == mode.height * native.width) return ModeFit::kSameShape;
  }
  return mode == kFallbackResolution ? ModeFit::kFallback : ModeFit::kNone;
}

// Of equally good modes the last wins.
std::optional<uint32_t> ChooseMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* output,
                                   GraphicsResolution native) {
  std::optional<uint32_t> chosen;
  ModeFit best = ModeFit::kFallback;
  for (uint32_t mode = 0; mode < output->Mode->MaxMode; ++mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* answer = nullptr;
    if (EFI_ERROR(output->QueryMode(output, mode, &size, &answer)) || !answer) continue;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info(answer);

    const ModeFit fit = RateMode({info->HorizontalResolution, info->VerticalResolution}, native);
    if (fit < best) continue;
    best = fit;
    chosen = mode;
  }
  return chosen;
}

}  // namespace

bool WantsScaledLogo() {
  const auto record = ReadNvramAs<PASSWORD_VARIABLE>(kPasswordVariableName, kPasswordVariableGuid);
  return record && record->quiet_boot == QuietBoot::kScaledLogo;
}

void SelectGraphicsMode() {
  const auto handles = LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  const auto display = std::ranges::find_if(handles, DevicePathOf);
  if (display == handles.end()) return;

  const auto edid = ReadEdid(*display);
  if (!edid || WantsScaledLogo()) {
    auto* output = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(*display);
    const auto mode = ChooseMode(output, edid ? NativeResolution(*edid) : GraphicsResolution());
    if (!mode) return;
    output->SetMode(output, *mode);
  }
  ClearGraphicsScreen();
}
