#include "Picture.h"

extern "C" VEXLO_TOOLS_API int32_t VEXLO_CALL VexloDrawSvg(const char* fontText, const char* humanReadable,
                                                           const VexloPictureOptions* options, char* picture,
                                                           uint32_t pictureSize, uint32_t* pictureNeeded,
                                                           char* note, uint32_t noteSize) {
    static constexpr vexlo::symboltools::PictureWriter svg{vexlo::render::RenderSvg, false, true};
    return DrawPicture(svg, fontText, humanReadable, options, picture, pictureSize, pictureNeeded, note,
                       noteSize);
}
