#include "platform/afx/AfxJpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/win32/WinPath.h"

namespace kvjpeg
{
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char szMessage[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo)
{
    ErrorManager* p = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, p->szMessage);
    std::longjmp(p->jump, 1);
}
}

std::string KvWriteJpegRgb(const char* pszProgramPath, int nWidth, int nHeight, int nQuality,
                           const unsigned char* rgb)
{
    if (!pszProgramPath || !*pszProgramPath || nWidth < 1 || nHeight < 1 || !rgb || nQuality < 0 || nQuality > 100)
        return "Invalid input data";
    std::string strHost = KvToHostPath(pszProgramPath);
    FILE* f = std::fopen(strHost.c_str(), "wb");
    if (!f)
        return std::string("Cannot open ") + pszProgramPath;

    jpeg_compress_struct cinfo;
    kvjpeg::ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = kvjpeg::onError;
    err.szMessage[0] = '\0';
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::fclose(f);
        std::remove(strHost.c_str());
        return err.szMessage[0] ? err.szMessage : "JPEG compression failed";
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(nWidth);
    cinfo.image_height = JDIMENSION(nHeight);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(cinfo.next_scanline) * size_t(nWidth) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool bClosed = std::fclose(f) == 0;
    if (!bClosed) {
        std::remove(strHost.c_str());
        return std::string("Cannot write ") + pszProgramPath;
    }
    return std::string();
}
