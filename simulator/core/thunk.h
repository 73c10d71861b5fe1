// Turns member functions into the plain EFIAPI pointers of service and protocol tables.
#pragma once

#include <utility>

#include "platform/uefi/base.h"

namespace sim {

// The base of a class whose tables pass no interface pointer: there is one at a time.
template <typename Service>
class SingleInstance {
 public:
  SingleInstance() { instance_ = this; }
  SingleInstance(const SingleInstance&) = delete;
  ~SingleInstance() { instance_ = nullptr; }

  static Service& Get() { return *static_cast<Service*>(instance_); }

 private:
  static inline SingleInstance* instance_ = nullptr;
};

// A protocol table that knows the object behind it.
template <typename Protocol>
struct Implemented : Protocol {
  explicit Implemented(void* object) : Protocol{}, owner(object) {}
  Implemented(const Implemented&) = delete;

  Protocol* get() { return this; }

  void* owner;
};

template <auto kFunction>
struct Thunk;

template <typename Owner, typename Result, typename... Arguments,
          Result (Owner::*kFunction)(Arguments...)>
struct Thunk<kFunction> {
  template <typename Protocol>
  using MethodPointer = Result(EFIAPI*)(Protocol*, Arguments...);

  static Result EFIAPI Service(Arguments... arguments) {
    return (Owner::Get().*kFunction)(arguments...);
  }

  template <typename Protocol>
  static Result EFIAPI Method(Protocol* self, Arguments... arguments) {
    auto* owner = static_cast<Owner*>(static_cast<Implemented<Protocol>*>(self)->owner);
    return (owner->*kFunction)(arguments...);
  }

  template <typename Protocol>
  constexpr operator MethodPointer<Protocol>() const {
    return Method<Protocol>;
  }
};

// table.Stall = kService<&Scheduler::Stall>;
template <auto kFunction>
inline constexpr auto kService = Thunk<kFunction>::Service;

// interface_.Blt = kMethod<&Display::Blt>;
template <auto kFunction>
inline constexpr Thunk<kFunction> kMethod;

// Fills a slot of any signature with a function that only returns `kStatus`.
template <EFI_STATUS kStatus>
struct Answer {
  template <typename... Arguments>
  using Pointer = EFI_STATUS(EFIAPI*)(Arguments...);

  template <typename... Arguments>
  static EFI_STATUS EFIAPI Call(Arguments...) {
    return kStatus;
  }

  template <typename... Arguments>
  constexpr operator Pointer<Arguments...>() const {
    return Call<Arguments...>;
  }
};

inline constexpr Answer<EFI_SUCCESS> kSucceeds;
inline constexpr Answer<EFI_UNSUPPORTED> kUnsupported;

}  // namespace sim
