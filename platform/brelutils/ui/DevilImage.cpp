/*
 * Wraps the DevIL image library and carries pictures between it and the toolkit's bitmap handles.
 * The wrappers start the library on first use through one shared flag, and most of them work on
 * the image bound last with ilBindImage, so the order of binding matters. Paths are converted to
 * host paths before the library sees them. The two bitmap functions at the end copy pixels in
 * opposite directions and both allow for an image stored bottom row first.
 */
#include "platform/brelutils/ui/DevilImage.h"

#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinImage_p.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <QImage>

#include <vector>

namespace DevIL {

// The wrappers hand these values to the library unchanged, so a constant that differed from the
// library's own must stop the build.
static_assert(kImageWidth == IL_IMAGE_WIDTH && kImageBytesPerPixel == IL_IMAGE_BYTES_PER_PIXEL &&
              kImageFormat == IL_IMAGE_FORMAT && kImageType == IL_IMAGE_TYPE && kImageOrigin == IL_IMAGE_ORIGIN);
static_assert(kRGB == IL_RGB && kRGBA == IL_RGBA && kBGR == IL_BGR && kBGRA == IL_BGRA &&
              kLuminance == IL_LUMINANCE && kLuminanceAlpha == IL_LUMINANCE_ALPHA && kUnsignedByte == IL_UNSIGNED_BYTE);
static_assert(kOriginSet == IL_ORIGIN_SET && kFileOverwrite == IL_FILE_OVERWRITE && kOriginLowerLeft == IL_ORIGIN_LOWER_LEFT && kFastest == IL_FASTEST &&
              kMemSpeedHint == IL_MEM_SPEED_HINT && kUseCompression == IL_USE_COMPRESSION &&
              kCompressionHint == IL_COMPRESSION_HINT);

namespace {

// Set while the library is started; startLibrary and ilShutDown are the ones to change it. It has
// no lock.
bool g_bStarted = false;

void startLibrary()
{
    if (g_bStarted)
        return;
    g_bStarted = true;
    ::ilInit();
    ::iluInit();
}

} // namespace

// Calling this first is optional, since the other wrappers start the library themselves.
void ilInit() { startLibrary(); }

void ilShutDown()
{
    if (!g_bStarted)
        return;
    ::ilShutDown();
    // Clearing the flag lets the next wrapper call start the library again.
    g_bStarted = false;
}

ILuint iluGenImage()
{
    startLibrary();
    return ::ilGenImage();
}

// Sets the image that the later load, save, query, scale and bitmap calls act on.
void ilBindImage(ILuint nImage)
{
    startLibrary();
    ::ilBindImage(nImage);
}

void ilDeleteImage(ILuint nImage)
{
    startLibrary();
    ::ilDeleteImage(nImage);
}

bool ilIsImage(ILuint nImage)
{
    startLibrary();
    return ::ilIsImage(nImage) == IL_TRUE;
}

void ilHint(ILenum nTarget, ILenum nMode)
{
    startLibrary();
    ::ilHint(nTarget, nMode);
}

void ilEnable(ILenum nMode)
{
    startLibrary();
    ::ilEnable(nMode);
}

void ilDisable(ILenum nMode)
{
    startLibrary();
    ::ilDisable(nMode);
}

void ilOriginFunc(ILenum nMode)
{
    startLibrary();
    ::ilOriginFunc(nMode);
}

bool ilLoadImage(LPCTSTR lpszPath)
{
    startLibrary();
    // A null or empty path fails here, before it is converted.
    if (!lpszPath || !*lpszPath)
        return false;
    const std::string strHost = KvToHostPath(lpszPath);
    return ::ilLoadImage(strHost.c_str()) == IL_TRUE;
}

bool ilSaveImage(LPCTSTR lpszPath)
{
    startLibrary();
    if (!lpszPath || !*lpszPath)
        return false;
    const std::string strHost = KvToHostPath(lpszPath);
    return ::ilSaveImage(strHost.c_str()) == IL_TRUE;
}

ILint ilGetInteger(ILenum nMode)
{
    startLibrary();
    return ::ilGetInteger(nMode);
}

BYTE* ilGetData()
{
    startLibrary();
    return ::ilGetData();
}

// Gives the bound image a new size, layout and content. The cast is needed because the library's
// parameter is not const.
bool ilTexImage(ILuint nWidth, ILuint nHeight, ILuint nDepth, BYTE nBytesPerPixel, ILenum nFormat, ILenum nType,
                const void* pData)
{
    startLibrary();
    return ::ilTexImage(nWidth, nHeight, nDepth, nBytesPerPixel, nFormat, nType, const_cast<void*>(pData)) == IL_TRUE;
}

// Copies nSource into the bound image, so the target must be bound first.
bool ilCopyImage(ILuint nSource)
{
    startLibrary();
    return ::ilCopyImage(nSource) == IL_TRUE;
}

// The structure filled here is this namespace's own and not the library's, so the values are
// carried over field by field. The pixel data is not duplicated: Data refers to the bound image's
// own memory.
void iluGetImageInfo(ILinfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    startLibrary();
    ::ILinfo info{};
    ::iluGetImageInfo(&info);
    pInfo->Id = info.Id;
    pInfo->Data = info.Data;
    pInfo->Width = info.Width;
    pInfo->Height = info.Height;
    pInfo->Depth = info.Depth;
    pInfo->Bpp = info.Bpp;
    pInfo->SizeOfData = info.SizeOfData;
    pInfo->Format = info.Format;
    pInfo->Type = info.Type;
    pInfo->Origin = info.Origin;
}

bool iluScale(ILuint nWidth, ILuint nHeight, ILuint nDepth)
{
    startLibrary();
    return ::iluScale(nWidth, nHeight, nDepth) == IL_TRUE;
}

// Makes a new 32-bit bitmap from the bound image. The device context is not used. Null comes back
// when there is no image with pixels or when the conversion fails.
HBITMAP ilutConvertToHBitmap(HDC)
{
    startLibrary();
    const int w = ::ilGetInteger(IL_IMAGE_WIDTH), h = ::ilGetInteger(IL_IMAGE_HEIGHT);
    if (w <= 0 || h <= 0 || !::ilGetData())
        return nullptr;
    // Four bytes a pixel or a format with alpha counts as transparent; otherwise each pixel is
    // written with alpha 255.
    const bool bAlpha = ::ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL) == 4 || ::ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA ||
                        ::ilGetInteger(IL_IMAGE_FORMAT) == IL_BGRA || ::ilGetInteger(IL_IMAGE_FORMAT) == IL_LUMINANCE_ALPHA;
    // Blue, green, red, alpha in memory is the toolkit's 32-bit layout; the
    // bound image itself stays as it was.
    QImage img(w, h, bAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Multiplied as size_t, as the product of a large picture's sides could overflow an int.
    std::vector<BYTE> pixels(size_t(w) * size_t(h) * 4);
    if (!::ilCopyPixels(0, 0, 0, ILuint(w), ILuint(h), 1, IL_BGRA, IL_UNSIGNED_BYTE, pixels.data()))
        return nullptr;
    const bool bBottomUp = ::ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT;
    for (int y = 0; y < h; ++y) {
        // Bitmap rows run from the top, so a bottom-up image is read backwards: with h = 3, output
        // row 0 takes source row 2.
        const BYTE* pRow = pixels.data() + size_t(bBottomUp ? h - 1 - y : y) * size_t(w) * 4;
        auto* pOut = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x, pRow += 4)
            pOut[x] = qRgba(pRow[2], pRow[1], pRow[0], bAlpha ? pRow[3] : 255);
    }
    return static_cast<HBITMAP>(kvui::makeImageHandle(img, kvui::ImageKind::Bitmap));
}

// Replaces the bound image's content with a copy of the bitmap. Conversion works on a separate
// image, so the caller's bitmap keeps its format.
bool ilutSetHBitmap(HBITMAP hBitmap)
{
    startLibrary();
    QImage* pImg = kvui::imageOfHandle(hBitmap);
    if (!pImg || pImg->isNull())
        return false;
    const QImage img = pImg->convertToFormat(QImage::Format_ARGB32);
    // Null data only reserves the pixels; the loop below fills them.
    if (!::ilTexImage(ILuint(img.width()), ILuint(img.height()), 1, 4, IL_BGRA, IL_UNSIGNED_BYTE, nullptr))
        return false;
    // The new image keeps its rows from the origin the library is set to.
    const bool bBottomUp = ::ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT;
    BYTE* pData = ::ilGetData();
    if (!pData)
        return false;
    for (int y = 0; y < img.height(); ++y) {
        // The same flip as in ilutConvertToHBitmap, this time on the reading side, while pData
        // moves straight through the library's memory.
        const auto* pRow = reinterpret_cast<const QRgb*>(img.constScanLine(bBottomUp ? img.height() - 1 - y : y));
        // Written byte by byte in the order IL_BGRA asks for: 0x80FF0000, a half-transparent red,
        // becomes 00 00 FF 80.
        for (int x = 0; x < img.width(); ++x) {
            *pData++ = BYTE(qBlue(pRow[x]));
            *pData++ = BYTE(qGreen(pRow[x]));
            *pData++ = BYTE(qRed(pRow[x]));
            *pData++ = BYTE(qAlpha(pRow[x]));
        }
    }
    return true;
}

} // namespace DevIL
