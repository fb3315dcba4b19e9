// Apart from the SVG: the PNG writer brings its deflate (Deflate.h).
#include "Picture.h"

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloDrawPng(const char* fontText, const char* humanReadable,
                                                           const VexloPictureOptions* options, char* picture,
                                                           uint32_t pictureSize, uint32_t* pictureNeeded,
                                                           char* note, uint32_t noteSize) {
    static constexpr vexlo::symboltools::PictureWriter png{vexlo::render::RenderPng, true, false};
    return DrawPicture(png, fontText, humanReadable, options, picture, pictureSize, pictureNeeded, note,
                       noteSize);
}
