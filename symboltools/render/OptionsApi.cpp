// The picture options' C functions: the handle, its options set by name,
// and whether they go together.
#include <cstring>
#include <new>

#include "Picture.h"

namespace {

// The message and its zero byte, where they fit.
void WriteMessage(const std::string& text, char* message, uint32_t messageSize) {
    if (message != nullptr && text.size() < messageSize) std::memcpy(message, text.c_str(), text.size() + 1);
}

}  // namespace

extern "C" VEXLO_TOOLS_API VexloPictureOptions* VEXLO_CALL VexloNewPictureOptions(int32_t naming) {
    if (naming < 0 || naming >= vexlo::render::NamingCount) return nullptr;
    return new (std::nothrow) VexloPictureOptions(naming);
}

extern "C" VEXLO_TOOLS_API void VEXLO_CALL VexloFreePictureOptions(VexloPictureOptions* options) {
    if (options == nullptr || !options->Valid()) return;
    options->mark = 0;
    delete options;
}

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloSetPictureOption(VexloPictureOptions* options,
                                                                    const char* name, const char* value,
                                                                    char* message, uint32_t messageSize) {
    try {
        std::string why;
        int32_t result = VexloOptionBadValue;
        if (options == nullptr || !options->Valid())
            why = "the options are not picture options from VexloNewPictureOptions";
        else
            result = vexlo::render::SetOption(*options, name, value, why);
        if (result != VexloOptionSet) WriteMessage(why, message, messageSize);
        return result;
    } catch (const std::bad_alloc&) {
        WriteMessage("out of memory", message, messageSize);
        return VexloOptionBadValue;
    }
}

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloCheckPictureOptions(const VexloPictureOptions* options,
                                                                       char* message, uint32_t messageSize) {
    try {
        std::string notes;
        if (options != nullptr && !options->Valid())
            notes = "the options are not picture options from VexloNewPictureOptions\n";
        else if (options == nullptr || vexlo::render::ResolveStyle(*options, notes))
            return VexloDrawn;
        WriteMessage(notes.substr(0, notes.find('\n')), message, messageSize);
        return VexloDrawBadOptions;
    } catch (const std::bad_alloc&) {
        WriteMessage("out of memory", message, messageSize);
        return VexloDrawNoMemory;
    }
}
