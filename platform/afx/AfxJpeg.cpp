/*
 * Encodes an RGB picture to JPEG in memory with libjpeg, then hands the finished bytes to
 * KvWriteWholeFile in one call. Library errors don't return through the calls: onError stores the
 * message and jumps back to the setjmp in KvWriteJpegRgb, which cleans up and returns that text.
 */
#include "platform/afx/AfxJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"

namespace kvjpeg
{
struct ErrorManager {
    // Must stay the first member: onError casts the library's jpeg_error_mgr pointer back to the
    // whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char szMessage[JMSG_LENGTH_MAX];
};

// Replaces the library's default handler, which ends the process. The library expects error_exit
// not to return, hence the jump.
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
    // Compressed in memory and written whole, so a failure leaves any old
    // picture of that name as it was.
    unsigned char* pOut = nullptr;
    unsigned long nOut = 0;
    jpeg_compress_struct cinfo;
    kvjpeg::ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = kvjpeg::onError;
    err.szMessage[0] = '\0';
    // Set before the first library call that can fail, as onError would otherwise jump to an unset
    // buffer.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(pOut);
        return err.szMessage[0] ? err.szMessage : "JPEG compression failed";
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &pOut, &nOut);
    cinfo.image_width = JDIMENSION(nWidth);
    cinfo.image_height = JDIMENSION(nHeight);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are packed without padding: at width 100, row 2 starts at byte 600.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(cinfo.next_scanline) * size_t(nWidth) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing flushes the last bytes and sets pOut and nOut, so the file is written only after
    // it.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const bool bWritten = KvWriteWholeFile(pszProgramPath, pOut, nOut) != FALSE;
    const DWORD dwError = GetLastError();
    std::free(pOut);
    if (!bWritten) {
        // A file that cannot be made at all is one that cannot be opened.
        const bool bNoFile = dwError == ERROR_PATH_NOT_FOUND || dwError == ERROR_FILE_NOT_FOUND ||
                             dwError == ERROR_ACCESS_DENIED || dwError == ERROR_INVALID_NAME;
        return std::string(bNoFile ? "Cannot open " : "Cannot write ") + pszProgramPath;
    }
    return std::string();
}
