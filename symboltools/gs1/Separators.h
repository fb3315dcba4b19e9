// Where the shortest symbol of bracketed GS1 data writes an FNC1. A reader
// knows where an element string of predefined length ends (AI 01 and its 14
// digits, ...), so the FNC1 of the '(' that follows one is left out: only when
// its value has that length, so that the reader splits the data where the
// brackets do. Every other byte reads as BracketWalker reads it.
#pragma once

#include "AiTable.h"
#include "gs1/Gs1128.h"

namespace vexlo::internal::gs1check {

enum class SeparatedByte { Fnc1, Nothing, Data };

class SeparatorWalker {
  public:
    SeparatedByte Next(Byte byte) {
        switch (brackets_.Next(byte)) {
            case BracketedByte::Fnc1: {
                const bool known = valueLength_ == fixedLength_;
                inAi_ = true;
                aiLength_ = 0;
                fixedLength_ = -1;
                return known ? SeparatedByte::Nothing : SeparatedByte::Fnc1;
            }
            case BracketedByte::CloseAi:
                inAi_ = false;
                fixedLength_ = aiLength_ <= MaxAiLength ? PredefinedValueLength(ai_, aiLength_) : -1;
                valueLength_ = 0;
                return SeparatedByte::Nothing;
            case BracketedByte::Data:
                break;
        }
        DataRun(&byte, 1);
        return SeparatedByte::Data;
    }

    // What Next does for each of `length` bytes of which none is '(' or ')'.
    void DataRun(const Byte* bytes, int32_t length) {
        if (!inAi_) {
            valueLength_ += length;
            return;
        }
        for (int32_t i = 0; i < length && aiLength_ <= MaxAiLength; ++i) {
            if (aiLength_ < MaxAiLength)
                ai_[aiLength_++] = static_cast<char>(bytes[i]);
            else
                aiLength_ = MaxAiLength + 1;  // too long for an AI
        }
    }

  private:
    static constexpr int32_t MaxAiLength = 4;
    BracketWalker brackets_;
    bool inAi_ = false;
    char ai_[MaxAiLength] = {};
    int32_t aiLength_ = 0;
    // The value length of the AI read last when it is of predefined length,
    // else -1, which no count of value bytes equals.
    int32_t fixedLength_ = -1;
    int32_t valueLength_ = 0;
};

}  // namespace vexlo::internal::gs1check
