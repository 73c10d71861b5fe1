#include "update_client/ppp/authentication.h"

#include <algorithm>
#include <initializer_list>

#include "platform/debug.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/md5.h"

namespace {

constexpr PppCode kPapRequest{1};
constexpr PppCode kPapAck{2};
constexpr PppCode kPapNak{3};

constexpr PppCode kChapChallenge{1};
constexpr PppCode kChapResponse{2};
constexpr PppCode kChapSuccess{3};
constexpr PppCode kChapFailure{4};

// Joins its parts in one allocation, and wipes it.
class Secret {
 public:
  Secret(std::initializer_list<ConstByteSpan> parts) {
    size_t size = 0;
    for (const ConstByteSpan part : parts) size += part.size();
    bytes_.reserve(size);
    for (const ConstByteSpan part : parts) bytes_.insert(bytes_.end(), part.begin(), part.end());
  }
  Secret(const Secret&) = delete;
  ~Secret() { WipeMemory(bytes_.data(), bytes_.size()); }

  ConstByteSpan bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace

ConstByteSpan LoginField(const char* field) {
  const char* end = std::find(field, field + PPPOE_CONFIG::kMaximumLoginLength, '\0');
  return ElementBytes(std::string_view(field, end - field));
}

EFI_STATUS PppAuthentication::SendPapRequest() {
  DebugPrint("PAP Send Authentication\n");
  const ConstByteSpan name = LoginField(account_.Login_Name);
  const ConstByteSpan password = LoginField(account_.Login_Password);
  const uint8_t name_length = name.size();
  const uint8_t password_length = password.size();
  const Secret request = {BytesOf(name_length), name, BytesOf(password_length), password};
  return link_.Request(PppProtocol::kPap, kPapRequest, request.bytes());
}

void PppAuthentication::ReceivePap(const PppPacket& packet) {
  DebugPrint("PPP_PAP_Interpret\n");
  if (packet.code == kPapAck) verdict_ = Verdict::kAccepted;
  if (packet.code == kPapNak) verdict_ = Verdict::kRefused;
}

void PppAuthentication::ReceiveChap(const PppPacket& packet) {
  DebugPrint("PPP_CHAP_Interpret\n");
  if (packet.code == kChapChallenge) AnswerChallenge(packet);
  if (packet.code == kChapSuccess) verdict_ = Verdict::kAccepted;
  if (packet.code == kChapFailure) verdict_ = Verdict::kRefused;
}

void PppAuthentication::AnswerChallenge(const PppPacket& challenge) {
  ByteReader in(challenge.data);
  const ConstByteSpan value = in.Bytes(in.U8());
  if (!in.ok()) return;
  const Secret message = {BytesOf(challenge.identifier), LoginField(account_.Login_Password),
                          value};
  ByteWriter response;
  response.U8(sizeof(Md5Digest))
      .Write(Md5(message.bytes()))
      .Append(LoginField(account_.Login_Name));
  link_.Answer(challenge, kChapResponse, response.bytes());
}
