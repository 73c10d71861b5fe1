// The engine on the simulated firmware, with the form sets of demo.forms.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <list>

#include "board/setup/default_variables.h"
#include "board/setup/form_set_driver.h"
#include "forms/demo.h"
#include "platform/event.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/variables/variable_cache.h"
#include "simulator/firmware.h"
#include "tests/setup_core/fake_host.h"
#include "tests/setup_core/ifr_builder.h"

using testing::ElementsAre;
using testing::IsEmpty;

// While it lives, counts what reaches a driver's RouteConfig, and passes it on. `then` runs after
// each, as what the driver does with what it was sent.
class CountedRoutes {
 public:
  explicit CountedRoutes(EFI_HANDLE driver, std::function<void()> then = {});
  ~CountedRoutes();
  CountedRoutes(const CountedRoutes&) = delete;
  CountedRoutes& operator=(const CountedRoutes&) = delete;

  static inline std::vector<std::u16string> routed;

 private:
  static EFI_STATUS EFIAPI Route(EFI_HII_CONFIG_ACCESS_PROTOCOL* access,
                                 const char16_t* configuration, const char16_t** progress);

  static inline decltype(EFI_HII_CONFIG_ACCESS_PROTOCOL::RouteConfig) passed_on_;
  static inline std::function<void()> then_;
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access_;
};

class EngineTest : public testing::Test {
 protected:
  // Installs the driver's strings, the variables and the three form sets.
  EngineTest();
  // The same with another package list in place of the driver's strings.
  explicit EngineTest(ConstByteSpan strings);

  // Loads the blob as the driver entry does.
  EFI_STATUS LoadEngine(ConstByteSpan blob);

  // That, and then what POST does before it enters setup.
  void EnterSetup(ConstByteSpan blob = demo_forms::kForms.setup_data);

  // Replaces a form set's packages, as its driver would.
  void Update(const board::FormSetDriver& driver, ConstByteSpan package_list);

  // Of the bound pages, by title or prompt. These end the test program when there is none.
  PAGE_RECORD& Page(std::u16string_view title);
  CONTROL_RECORD& Control(std::u16string_view prompt);

  uint64_t ValueOf(std::u16string_view prompt);
  // As the front end changes a value: with the callback if there is one.
  EFI_STATUS Change(std::u16string_view prompt, ConstByteSpan value);
  EFI_STATUS Change(std::u16string_view prompt, uint64_t value);

  demo_forms::ValuesStore StoredValues();
  demo_forms::SettingsStore StoredCardSettings();

  // From now on, each signal of the named event adds `name` to `events_`.
  void Watch(const EFI_GUID& event, const char* name);

  FakeHost host_;
  sim::Firmware firmware_{sim::Firmware::kTinyDisplay};
  board::FormSetDriver demo_{demo_forms::demo_set::kFormSet};
  board::FormSetDriver second_{demo_forms::second_set::kFormSet};
  board::FormSetDriver card_{demo_forms::card_set::kFormSet};
  std::vector<std::string> events_;

 private:
  struct Watcher {
    EngineTest* test;
    const char* name;
    ScopedEvent event;
  };
  std::list<Watcher> watchers_;
};
