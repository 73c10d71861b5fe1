#include "board/setup/form_set_driver.h"

#include <algorithm>
#include <string>

#include "board/setup/store_routing.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/variable.h"

namespace board {
namespace {

constexpr size_t kLanguageListSize = 256;

// On any error the browser keeps the old value, and only "unsupported" makes it load a default.
EFI_STATUS DefaultAnswer(EFI_BROWSER_ACTION action) {
  return action >= EFI_BROWSER_ACTION_DEFAULT_STANDARD ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

const char16_t* EndOf(const char16_t* text) { return text + std::u16string_view(text).size(); }

}  // namespace

FormSetDriver::FormSetDriver(const CompiledFormSet& form_set)
    : EFI_HII_CONFIG_ACCESS_PROTOCOL{Extract, Route, Call}, form_set_(form_set) {
  device_path_.AppendNode(VENDOR_DEVICE_PATH{.Guid = form_set.guid});
}

EFI_STATUS FormSetDriver::Install() {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (!database) return EFI_NOT_FOUND;
  if (driver_handle_) return EFI_ALREADY_STARTED;

  const auto* packages =
      reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(form_set_.package_list.data());
  EFI_STATUS status = InstallProtocol(driver_handle_, device_path_.get());
  if (!EFI_ERROR(status)) status = InstallProtocol(driver_handle_, config_access());
  if (!EFI_ERROR(status)) {
    status = database->NewPackageList(database, packages, driver_handle_, &hii_handle_);
  }
  if (EFI_ERROR(status)) Uninstall();
  return status;
}

EFI_STATUS FormSetDriver::Uninstall() {
  if (!driver_handle_) return EFI_NOT_STARTED;
  if (auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>(); database && hii_handle_) {
    const EFI_STATUS status = database->RemovePackageList(database, hii_handle_);
    if (EFI_ERROR(status)) return status;
  }
  UninstallProtocol(driver_handle_, config_access());
  UninstallProtocol(driver_handle_, device_path_.get());
  driver_handle_ = hii_handle_ = nullptr;
  texts_.clear();
  return EFI_SUCCESS;
}

void FormSetDriver::OnQuestion(EFI_QUESTION_ID question, Handler handler) {
  std::erase_if(registrations_, [&](const Registration& old) { return old.question == question; });
  registrations_.push_back({question, std::move(handler)});
}

void FormSetDriver::OnChanged(EFI_QUESTION_ID question,
                              std::function<void(const QuestionEvent&)> handler) {
  OnQuestion(question, [handler = std::move(handler)](const QuestionEvent& event) {
    if (event.action == EFI_BROWSER_ACTION_CHANGED) handler(event);
    return DefaultAnswer(event.action);
  });
}

void FormSetDriver::OnOpen(std::function<void()> handler) {
  open_handlers_.push_back(std::move(handler));
}

void FormSetDriver::SetText(EFI_STRING_ID label, std::u16string_view text) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  char languages[kLanguageListSize] = {};
  size_t size = sizeof(languages) - 1;
  if (!strings || EFI_ERROR(strings->GetLanguages(strings, hii_handle_, languages, &size))) return;

  // The database copies a whole package to change one string.
  std::u16string& terminated = texts_[label];
  if (!text.empty() && text == terminated) return;
  terminated = text;
  std::replace(std::begin(languages), std::end(languages), ';', '\0');
  for (const char* tag = languages; tag < std::end(languages) && *tag;
       tag += std::string_view(tag).size() + 1) {
    strings->SetString(strings, hii_handle_, label, tag, terminated.c_str(), nullptr);
  }
}

EFI_STATUS FormSetDriver::ExtractAll(std::u16string& response) const {
  for (const CompiledStore* store : form_set_.stores) {
    if (store->kind == StoreKind::kEfi) continue;
    std::u16string part;
    const EFI_STATUS status =
        ExtractStoreConfig(*store, ConfigHeader(*store, device_path_.bytes()), part);
    if (EFI_ERROR(status)) return status;
    response += response.empty() ? part : u"&" + part;
  }
  return response.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS FormSetDriver::Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL* protocol, const char16_t* request,
                                  const char16_t** progress, char16_t** results) {
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  const auto& self = *static_cast<FormSetDriver*>(protocol);
  *progress = request;

  std::u16string response;
  EFI_STATUS status = EFI_NOT_FOUND;
  if (!request) {
    status = self.ExtractAll(response);
  } else if (const CompiledStore* store = FindRoutedStore(self.form_set_, request)) {
    status = ExtractStoreConfig(*store, request, response);
  }
  if (EFI_ERROR(status)) return status;

  *results = DuplicateWideString(response);
  if (!*results) return EFI_OUT_OF_RESOURCES;
  if (request) *progress = EndOf(request);
  return EFI_SUCCESS;
}

EFI_STATUS FormSetDriver::Route(EFI_HII_CONFIG_ACCESS_PROTOCOL* protocol,
                                const char16_t* configuration, const char16_t** progress) {
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  const auto& self = *static_cast<FormSetDriver*>(protocol);
  const CompiledStore* store = FindRoutedStore(self.form_set_, configuration);
  if (!store) return EFI_NOT_FOUND;

  const RouteAnswer answer =
      self.route_handler_ ? self.route_handler_(store->name) : RouteAnswer::kStore;
  if (answer == RouteAnswer::kRefuse) return EFI_INVALID_PARAMETER;
  if (answer == RouteAnswer::kForget || answer == RouteAnswer::kKeepElsewhere) {
    if (answer == RouteAnswer::kKeepElsewhere) {
      const std::u16string name = std::u16string(store->name) + u"Kept";
      const EFI_STATUS status = WriteNvram(name.c_str(), store->guid, kStoredBootVariable,
                                           ElementBytes(std::u16string_view(configuration)));
      if (EFI_ERROR(status)) return status;
    }
    *progress = EndOf(configuration);
    return EFI_SUCCESS;
  }
  const EFI_STATUS status = RouteStoreConfig(*store, configuration);
  if (!EFI_ERROR(status)) *progress = EndOf(configuration);
  return status;
}

EFI_STATUS FormSetDriver::Call(EFI_HII_CONFIG_ACCESS_PROTOCOL* protocol, EFI_BROWSER_ACTION action,
                               EFI_QUESTION_ID question, uint8_t type, EFI_IFR_TYPE_VALUE* value,
                               EFI_BROWSER_ACTION_REQUEST* request) {
  if (!value || !request) return EFI_INVALID_PARAMETER;
  *request = EFI_BROWSER_ACTION_REQUEST_NONE;
  return static_cast<FormSetDriver*>(protocol)->Dispatch(
      {action, question, type, *value, *request});
}

EFI_STATUS FormSetDriver::Dispatch(const QuestionEvent& event) {
  if (event.action == EFI_BROWSER_ACTION_FORM_OPEN) {
    if (first_opened_question_ == 0) first_opened_question_ = event.question;
    if (event.question == first_opened_question_) {
      for (const auto& handler : open_handlers_) handler();
    }
  }
  for (const Registration& registration : registrations_) {
    // A copy, since a handler may register others.
    if (registration.question == event.question) return Handler(registration.handler)(event);
  }
  return DefaultAnswer(event.action);
}

}  // namespace board
