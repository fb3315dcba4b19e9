// GS1-128: Code 128 starting in set C with FNC1 marking element strings.
#pragma once

#include "code128/Symbol.h"

namespace vexlo::internal {

// How bracketed GS1 data reads, byte by byte: each '(' is an FNC1 that opens
// an AI, the first ')' after it closes the AI and is dropped, and every other
// byte is data, a ')' that closes nothing included. The encoder and the GS1
// check both read the brackets through it.
enum class BracketedByte { Fnc1, CloseAi, Data };

class BracketWalker {
  public:
    BracketedByte Next(Byte byte) {
        if (byte == '(') {
            identifierOpen_ = true;
            return BracketedByte::Fnc1;
        }
        if (byte == ')' && identifierOpen_) {
            identifierOpen_ = false;
            return BracketedByte::CloseAi;
        }
        return BracketedByte::Data;
    }

  private:
    bool identifierOpen_ = false;
};

// Start C, FNC1, then every byte with the automatic code-set choice.
// Needs 2 * length + 5 bytes of output. Both return the font text's length.
int32_t EncodeGs1128(const Byte* data, int32_t length, Byte* output);

// Start C; each '(' gives FNC1 and the ')' that closes it gives nothing, every
// other byte takes the automatic code-set choice. Needs 2 * length + 4 bytes.
int32_t EncodeGs1128Bracketed(const Byte* data, int32_t length, Byte* output);

}  // namespace vexlo::internal
