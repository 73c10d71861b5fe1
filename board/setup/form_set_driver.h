// Publishes one compiled form set: a driver handle with a device path and Config Access, and the
// package list in the HII database.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/setup/compiled_forms.h"
#include "platform/device_path.h"
#include "platform/uefi/hii.h"

namespace board {

// One call from the browser about a question that the forms mark as `interactive`.
struct QuestionEvent {
  EFI_BROWSER_ACTION action;
  EFI_QUESTION_ID question;
  uint8_t type;
  EFI_IFR_TYPE_VALUE& value;
  EFI_BROWSER_ACTION_REQUEST& request;
};

// How a driver answers a configuration sent to one of its stores.
enum class RouteAnswer : uint8_t {
  kStore,   // stores it
  kRefuse,  // answers with an error and stores nothing
  kForget,  // answers with success and keeps what the store held, as some drivers do
  // answers with success, gives back what the store held, and keeps what it was sent in a
  // variable of its own, "<store>Kept", as other drivers do
  kKeepElsewhere,
};

// The firmware keeps pointers into an installed driver, so it must stay alive and in place.
class FormSetDriver : private EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  using Handler = std::function<EFI_STATUS(const QuestionEvent&)>;

  explicit FormSetDriver(const CompiledFormSet& form_set);
  FormSetDriver(const FormSetDriver&) = delete;
  FormSetDriver& operator=(const FormSetDriver&) = delete;

  EFI_STATUS Install();
  EFI_STATUS Uninstall();

  EFI_HII_HANDLE hii_handle() const { return hii_handle_; }
  EFI_HANDLE driver_handle() const { return driver_handle_; }

  // `handler` gets every browser action for the question, and its status is the answer. Without a
  // handler a change is accepted and the default is left to the forms.
  void OnQuestion(EFI_QUESTION_ID question, Handler handler);

  // Runs when the user has chosen an action or changed a value. The live rows of the Monitor page
  // get it at every refresh.
  void OnChanged(EFI_QUESTION_ID question, std::function<void(const QuestionEvent&)> handler);

  // Runs once each time the setup opens, before it reads the variables and shows any text.
  void OnOpen(std::function<void()> handler);

  // Decides how each configuration sent to a store, by the store's name, is answered. Without a
  // handler every well-formed one is stored.
  void OnRoute(std::function<RouteAnswer(std::u16string_view store)> handler) {
    route_handler_ = std::move(handler);
  }

  // Replaces the text of a `label` in every language.
  void SetText(EFI_STRING_ID label, std::u16string_view text);

 private:
  static EFI_STATUS EFIAPI Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                   const char16_t** progress, char16_t** results);
  static EFI_STATUS EFIAPI Route(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                                 const char16_t** progress);
  static EFI_STATUS EFIAPI Call(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION,
                                EFI_QUESTION_ID, uint8_t type, EFI_IFR_TYPE_VALUE*,
                                EFI_BROWSER_ACTION_REQUEST*);

  EFI_HII_CONFIG_ACCESS_PROTOCOL* config_access() { return this; }
  EFI_STATUS ExtractAll(std::u16string& response) const;
  EFI_STATUS Dispatch(const QuestionEvent& event);

  struct Registration {
    EFI_QUESTION_ID question;
    Handler handler;
  };

  const CompiledFormSet& form_set_;
  DevicePath device_path_;
  EFI_HANDLE driver_handle_ = nullptr;
  EFI_HII_HANDLE hii_handle_ = nullptr;
  std::vector<Registration> registrations_;
  std::vector<std::function<void()>> open_handlers_;
  std::function<RouteAnswer(std::u16string_view store)> route_handler_;
  std::map<EFI_STRING_ID, std::u16string> texts_;  // as last set
  // Opening is announced to every interactive question; the first one stands for all.
  EFI_QUESTION_ID first_opened_question_ = 0;
};

}  // namespace board
