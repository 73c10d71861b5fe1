// The configuration strings with which other drivers answer. One input byte is one character.
#include "setup_core/variables/config_string.h"
#include "tests/fuzz/fuzzer.h"

std::vector<Bytes> MakeSeeds() {
  const std::string header = "GUID=00112233445566778899aabbccddeeff&NAME=005a007a&PATH=7fff0400";
  // The first seed mixes long and short spellings of its numbers: OFFSET=0000 with a value of two
  // bytes, then OFFSET=10 with a value of one.
  return {
      TextBytes(header + "&OFFSET=0000&WIDTH=0002&VALUE=1234&OFFSET=10&WIDTH=1&VALUE=ff"),
      TextBytes(header + "&OFFSET=0&WIDTH=1&VALUE=01&" + header + "&ALTCFG=0000"),
      TextBytes(header + "&Title=00410042"),
      TextBytes("004100420043"),
  };
}

void FuzzOne(ConstByteSpan input) {
  const std::vector<char16_t> characters(input.begin(), input.end());
  const std::u16string_view response(characters.data(), characters.size());
  // Without a body of its own, the whole response is parsed, so a mutation that spoils the header
  // still reaches the parsers below.
  const std::u16string_view body = GetConfigBody(response).value_or(response);

  for (const ConfigBlock& block : ParseConfigBlocks(body).value_or(std::vector<ConfigBlock>())) {
    Require(block.offset + block.value.size() >= block.offset, "a block's end does not wrap");
  }
  // The value may be refused, but one that is returned has exactly the width asked for, neither
  // cut short nor left unpadded.
  for (const size_t width : {1, 8, 9, 16}) {
    const std::optional<Bytes> value = ConfigHexToNamedValue(body, width);
    Require(!value || value->size() == width, "a value has the width that was asked for");
  }
}
