#include "setup_core/actions/question_callback.h"

#include <algorithm>
#include <utility>

#include "platform/variable.h"
#include "setup_core/actions/callback_context.h"
#include "setup_core/actions/form_actions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/parser/package_updates.h"
#include "setup_core/variables/variable_cache.h"
#include "support/text.h"

uint16_t gOrderedListEntryCount;

namespace {

// Where a question's value lies in the working cache.
struct ValuePlace {
  uint32_t variable_index = 0;
  size_t offset = 0;
  size_t width = 0;

  ValuePlace() = default;
  explicit ValuePlace(const CONTROL_RECORD& control)
      : variable_index(control.variable_index),
        offset(GetIfrVarOffset(control)),
        width(control.kind == CONTROL_KIND_ORDERED_LIST
                  ? GetOrderedListWidth(control, gOrderedListEntryCount)
                  : GetIfrStorageWidth(control.opcode)) {}

  EFI_STATUS Read(Bytes& value) const {
    value.assign(width, 0);
    return GetVariableValue(variable_index, offset, width, value.data());
  }

  void Write(ConstByteSpan value) const {
    Bytes fitted(width);
    CopyInto(fitted, value);
    SetVariableValue(variable_index, offset, width, fitted.data());
  }

  bool operator==(const ValuePlace&) const = default;
};

// A value kept for the next callback of one question. It may be a password, and is wiped.
class KeptValue {
 public:
  void Keep(const ValuePlace& place, ConstByteSpan value) {
    Forget();
    place_ = place;
    value_.resize(place.width);
    CopyInto(value_, value);
  }

  // Empty when nothing was kept for that place. Either way nothing is kept afterwards.
  Bytes Take(const ValuePlace& place) {
    if (place != place_) Forget();
    return std::exchange(value_, {});
  }

  void Forget() {
    WipeMemory(value_.data(), value_.size());
    value_.clear();
  }

 private:
  ValuePlace place_;
  Bytes value_;
};

KeptValue gOldQuestionValue;
KeptValue gOldStringValue;
bool gDiscardRequested;

std::optional<EFI_BROWSER_ACTION> ToBrowserAction(EngineAction action) {
  switch (action) {
    case EngineAction::kChanging:
      return EFI_BROWSER_ACTION_CHANGING;
    case EngineAction::kRetrieve:
      return EFI_BROWSER_ACTION_RETRIEVE;
    case EngineAction::kFormOpen:
      return EFI_BROWSER_ACTION_FORM_OPEN;
    case EngineAction::kFormClose:
      return EFI_BROWSER_ACTION_FORM_CLOSE;
    case EngineAction::kStandardDefault:
      return EFI_BROWSER_ACTION_DEFAULT_STANDARD;
    case EngineAction::kManufacturingDefault:
      return EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING;
  }
  return std::nullopt;
}

// Nothing for an opcode that is never called back.
std::optional<uint8_t> GetCallbackType(const IfrOp* opcode) {
  switch (opcode ? opcode->OpCode : 0) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP:
      return GetIfrNumberType(opcode);
    case EFI_IFR_CHECKBOX_OP:
      return EFI_IFR_TYPE_BOOLEAN;
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_STRING_OP:
      return EFI_IFR_TYPE_STRING;
    case EFI_IFR_DATE_OP:
      return EFI_IFR_TYPE_DATE;
    case EFI_IFR_TIME_OP:
      return EFI_IFR_TYPE_TIME;
    case EFI_IFR_ORDERED_LIST_OP:
      return EFI_IFR_TYPE_BUFFER;
    case EFI_IFR_ACTION_OP:
      return EFI_IFR_TYPE_OTHER;
    case EFI_IFR_REF_OP:
      return EFI_IFR_TYPE_REF;
    default:
      return std::nullopt;
  }
}

// The value as a driver sees it. An ordered list may be longer than the standard union.
struct TypedValue {
  explicit TypedValue(uint8_t value_type, ConstByteSpan start = {})
      : type(value_type), bytes(std::max(start.size(), sizeof(EFI_IFR_TYPE_VALUE))) {
    CopyInto(bytes, start);
  }

  EFI_IFR_TYPE_VALUE* get() { return reinterpret_cast<EFI_IFR_TYPE_VALUE*>(bytes.data()); }

  uint8_t type;
  Bytes bytes;
};

EFI_STATUS CallConfigAccessCallback(EFI_HII_CONFIG_ACCESS_PROTOCOL* access,
                                    EFI_BROWSER_ACTION action, uint16_t question_id,
                                    TypedValue& value, EFI_BROWSER_ACTION_REQUEST* request) {
  const ScopedFlag in_access(gInConfigAccess);
  const ScopedFlag in_callback(gInFormCallback);
  *request = EFI_BROWSER_ACTION_REQUEST_NONE;
  return access->Callback(access, action, question_id, value.type, value.get(), request);
}

// A driver that does not look at an action, or at a question, says so with these.
bool IsRefusal(EFI_STATUS status) {
  return EFI_ERROR(status) && status != EFI_UNSUPPORTED && status != EFI_NOT_FOUND;
}

// The calls for one question. It keeps what it needs of the control, because an action request may
// close the page that owns the record.
class QuestionCall {
 public:
  // `by_user` for a change that the user makes, as opposed to one that a refresh reports.
  QuestionCall(const CONTROL_RECORD& control, uint16_t question_id, bool by_user = true)
      : by_user_(by_user),
        handle_(control.hii_handle),
        question_id_(question_id),
        place_(control),
        is_password_(control.kind == CONTROL_KIND_PASSWORD),
        is_encoded_(is_password_ && IsEnginePasswordQuestion(control)),
        old_value_(gOldQuestionValue.Take(place_)),
        typed_text_(gOldStringValue.Take(place_)) {}

  ~QuestionCall() {
    WipeMemory(typed_text_.data(), typed_text_.size());
    WipeMemory(new_value_.data(), new_value_.size());
  }

  // One call, and then what the driver asked for.
  EFI_STATUS Send(EFI_BROWSER_ACTION action, TypedValue& value) {
    const ScopedCallbackContext context(handle_, place_.variable_index, place_.offset,
                                        place_.width);
    EFI_HII_CONFIG_ACCESS_PROTOCOL* access;
    EFI_BROWSER_ACTION_REQUEST request;
    EFI_STATUS status = GetConfigAccess(handle_, &access);
    if (EFI_ERROR(status)) return status;
    status = CallDriver(access, action, value, &request);
    // A driver that does not handle changes of this question leaves the user's new value
    // standing: it has not refused it. A refresh is no change of the user's, and a driver that
    // acts on CHANGED is not to be called on every tick.
    if (by_user_ && action == EFI_BROWSER_ACTION_CHANGING && status == EFI_UNSUPPORTED) {
      status = EFI_SUCCESS;
      request = EFI_BROWSER_ACTION_REQUEST_NONE;
    }
    if (EFI_ERROR(status)) return status;
    status = FinishFormSetUpdate();
    return request != EFI_BROWSER_ACTION_REQUEST_NONE ? DispatchActionRequest(request) : status;
  }

  // A driver may store its settings in NVRAM when the user changes a question, such as its
  // form's own save row; what its stores held then is what it keeps, whatever it gives back.
  EFI_STATUS CallDriver(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, EFI_BROWSER_ACTION action,
                        TypedValue& value, EFI_BROWSER_ACTION_REQUEST* request) {
    const bool change =
        by_user_ && (action == EFI_BROWSER_ACTION_CHANGING || action == EFI_BROWSER_ACTION_CHANGED);
    const auto nvram_before = change ? FingerprintStoredNvram() : std::vector<Md5Digest>();
    const EFI_STATUS status =
        CallConfigAccessCallback(access, action, question_id_, value, request);
    if (change && FingerprintStoredNvram() != nvram_before) NoteDriverStoredInNvram(handle_);
    return status;
  }

  // The call, the store of the value that comes back, and CHANGED after a successful CHANGING.
  EFI_STATUS Exchange(EFI_BROWSER_ACTION action, TypedValue& value) {
    gDiscardRequested = false;
    const EFI_STATUS status = Send(action, value);
    if (EFI_ERROR(status) && status != EFI_NOT_FOUND) return status;
    if (place_.width != 0 && !gDiscardRequested) Store(value);
    if (action != EFI_BROWSER_ACTION_CHANGING || EFI_ERROR(status)) return status;
    const uint64_t console_writes = setup_host::CountConsoleWrites();
    const EFI_STATUS changed = Send(EFI_BROWSER_ACTION_CHANGED, value);
    if (!IsRefusal(changed)) return EFI_SUCCESS;
    // Some drivers check a value only once it has changed. Their store kept the old one, but one
    // that refuses without a word may hold on to the new one for a save of its own (iSCSI a target
    // address): it hears of the old one again, so that it holds what the field shows. One that
    // said why in a box of its own is not told again, which could bring the box back.
    if (place_.width != 0 && !old_value_.empty()) {
      place_.Write(old_value_);
      if (setup_host::CountConsoleWrites() == console_writes) RetellOldValue(value.type);
    }
    return changed;
  }

  // Exchange() with the question's new value. Meanwhile the cache holds the one from before.
  EFI_STATUS ExchangeValue(EFI_BROWSER_ACTION action, uint8_t type) {
    if (was_typed()) {
      new_value_ = typed_text_;
    } else if (const EFI_STATUS status = place_.Read(new_value_); EFI_ERROR(status)) {
      return status;
    }
    if (!old_value_.empty()) place_.Write(old_value_);
    if (type == EFI_IFR_TYPE_STRING) return ExchangeText(action);
    TypedValue value(type, new_value_);
    return Exchange(action, value);
  }

 private:
  bool was_typed() const { return is_password_ && !typed_text_.empty(); }

  // A text travels as a string of the form set's package.
  EFI_STATUS ExchangeText(EFI_BROWSER_ACTION action) {
    std::u16string text = Utf16FromBytes(new_value_);
    const uint16_t id = AddStringInAllLanguages(handle_, text);
    WipeMemory(text.data(), text.size() * sizeof(char16_t));
    if (id == kNoString) return EFI_OUT_OF_RESOURCES;

    TypedValue value(EFI_IFR_TYPE_STRING, BytesOf(id));
    const EFI_STATUS status = Exchange(action, value);
    if (is_password_) SetStringInAllLanguages(handle_, id, u"");
    return status;
  }

  // Its answer is not looked at: the old value stands either way.
  void RetellOldValue(uint8_t type) {
    if (is_password_) return;
    if (type != EFI_IFR_TYPE_STRING) {
      TypedValue old(type, old_value_);
      Send(EFI_BROWSER_ACTION_CHANGED, old);
      return;
    }
    const uint16_t id = AddStringInAllLanguages(handle_, Utf16FromBytes(old_value_));
    if (id == kNoString) return;
    TypedValue old(EFI_IFR_TYPE_STRING, BytesOf(id));
    Send(EFI_BROWSER_ACTION_CHANGED, old);
  }

  void Store(TypedValue& value) {
    if (value.type != EFI_IFR_TYPE_STRING) return place_.Write(value.bytes);
    std::u16string text = GetHiiText(handle_, value.get()->string);
    if (!is_encoded_) {
      place_.Write(ElementBytes(text));
    } else if (was_typed() || text != Utf16FromBytes(new_value_)) {
      place_.Write(ElementBytes(DuplicateAndEncodePassword(text, place_.width)));
    } else {
      // This came from the cache, and so is encoded already.
      place_.Write(new_value_);
    }
    WipeMemory(text.data(), text.size() * sizeof(char16_t));
  }

  const bool by_user_;
  const EFI_HII_HANDLE handle_;
  const uint16_t question_id_;
  const ValuePlace place_;
  const bool is_password_;
  const bool is_encoded_;
  const Bytes old_value_;
  Bytes typed_text_;
  Bytes new_value_;
};

// The call, or the exchange of a value, that suits the question.
EFI_STATUS Invoke(QuestionCall& call, const CONTROL_RECORD& control, EngineAction action) {
  const std::optional<EFI_BROWSER_ACTION> browser_action = ToBrowserAction(action);
  if (!browser_action) return EFI_UNSUPPORTED;
  if (control.hii_handle == OwnPackage()) return EFI_SUCCESS;

  if (action == EngineAction::kFormOpen) {
    TypedValue none(EFI_IFR_TYPE_UNDEFINED);
    return call.Send(*browser_action, none);
  }
  const std::optional<uint8_t> type = GetCallbackType(control.opcode);
  if (!type) return EFI_SUCCESS;
  TypedValue value(*type);
  switch (control.opcode->OpCode) {
    case EFI_IFR_REF_OP:
      return call.Send(*browser_action, value);
    case EFI_IFR_ACTION_OP:
      value.get()->string = IfrField<uint16_t>(control.opcode, ifr_offset::kActionConfig);
      return call.Exchange(*browser_action, value);
    default:
      return call.ExchangeValue(*browser_action, *type);
  }
}

}  // namespace

void SaveOldQuestionValue(const CONTROL_RECORD* control) {
  gOldQuestionValue.Forget();
  if (!control || !control->is_interactive()) return;
  const ValuePlace place(*control);
  Bytes value;
  if (!EFI_ERROR(place.Read(value))) gOldQuestionValue.Keep(place, value);
}

void SaveOldStringValue(const CONTROL_RECORD* control, std::u16string_view text) {
  gOldStringValue.Forget();
  if (control && control->is_interactive()) {
    gOldStringValue.Keep(ValuePlace(*control), ElementBytes(text));
  }
}

EFI_STATUS InvokeQuestionCallback(const CONTROL_RECORD& control, uint16_t question_id,
                                  EngineAction action) {
  QuestionCall call(control, question_id);
  return Invoke(call, control, action);
}

EFI_STATUS InvokeRefreshCallback(const CONTROL_RECORD& control, uint16_t question_id) {
  QuestionCall call(control, question_id, /*by_user=*/false);
  return Invoke(call, control, EngineAction::kChanging);
}

EFI_STATUS InvokeQuestionCallbackSimple(const CONTROL_RECORD& control, uint16_t question_id) {
  TypedValue value(EFI_IFR_TYPE_OTHER, BytesOf(GetIfrPromptId(control.opcode)));
  return QuestionCall(control, question_id, /*by_user=*/false)
      .Send(EFI_BROWSER_ACTION_CHANGING, value);
}

void SendBrowserActionToAll(EngineAction action) {
  const ScopedFlag in_callback(gInFormCallback);
  SaveOldQuestionValue(nullptr);
  SaveOldStringValue(nullptr, {});
  ForEachBoundControl([action](const CONTROL_RECORD& control) {
    if (control.is_interactive()) InvokeQuestionCallback(control, control.question_id, action);
  });
}

EFI_STATUS NotifyQuestionChanged(EFI_HII_HANDLE handle, uint16_t question_id, uint64_t value) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access;
  if (const EFI_STATUS status = GetConfigAccess(handle, &access); EFI_ERROR(status)) return status;
  const ScopedCallbackContext context(handle, 0);
  TypedValue typed(EFI_IFR_TYPE_NUM_SIZE_64, BytesOf(value));
  EFI_BROWSER_ACTION_REQUEST ignored;
  CallConfigAccessCallback(access, EFI_BROWSER_ACTION_CHANGED, question_id, typed, &ignored);
  return FinishFormSetUpdate();
}

EFI_STATUS DispatchActionRequest(EFI_BROWSER_ACTION_REQUEST request) {
  switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET:
      setup_host::ConfirmResetRequest();
      break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT:
      setup_host::ConfirmSubmitRequest();
      break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT:
      setup_host::ConfirmExitRequest();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY:
      ApplyForm(gShownPageIndex);
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD:
      DiscardForm(gShownPageIndex);
      gDiscardRequested = true;
      break;
  }
  if (request == EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT ||
      request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT) {
    setup_host::ExitCurrentForm();
  }
  return EFI_SUCCESS;
}
