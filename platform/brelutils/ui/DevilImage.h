// Raster images through the DevIL image library, in its own vocabulary:
// images are names bound one at a time, and the calls act on the bound one.
// Paths are program paths. Values of the library's enumerations keep their
// numbers, because image records stored in project files carry them.
#pragma once

#include "platform/win32/WinTypes.h"

namespace DevIL {

using ILuint = unsigned int;
using ILint = int;
using ILenum = unsigned int;

enum : ILenum {
    kOriginSet = 0x0600,
    kOriginLowerLeft = 0x0601,
    kOriginUpperLeft = 0x0602,
    kFileOverwrite = 0x0620,
    kFastest = 0x0660,
    kLessMem = 0x0661,
    kDontCare = 0x0662,
    kMemSpeedHint = 0x0665,
    kUseCompression = 0x0666,
    kNoCompression = 0x0667,
    kCompressionHint = 0x0668,
    kImageWidth = 0x0DE4,
    kImageHeight = 0x0DE5,
    kImageDepth = 0x0DE6,
    kImageSizeOfData = 0x0DE7,
    kImageBytesPerPixel = 0x0DE8,
    kImageBitsPerPixel = 0x0DE9,
    kImageFormat = 0x0DEA,
    kImageType = 0x0DEB,
    kImageOrigin = 0x0DFE,
    kColourIndex = 0x1900,
    kAlpha = 0x1906,
    kRGB = 0x1907,
    kRGBA = 0x1908,
    kLuminance = 0x1909,
    kLuminanceAlpha = 0x190A,
    kBGR = 0x80E0,
    kBGRA = 0x80E1,
    kUnsignedByte = 0x1401,
};

// Starts the library (any call starts it when it has not been); the
// program starts it at start-up.
void ilInit();
// Frees every image and the library's state; a later call starts it anew.
void ilShutDown();
// A new image name (the library is started on first use).
ILuint iluGenImage();
void ilBindImage(ILuint nImage);
void ilDeleteImage(ILuint nImage);
bool ilIsImage(ILuint nImage);
void ilHint(ILenum nTarget, ILenum nMode);
void ilEnable(ILenum nMode);
void ilDisable(ILenum nMode);
void ilOriginFunc(ILenum nMode);
// Loads a file of any format the library reads into the bound image.
bool ilLoadImage(LPCTSTR lpszPath);
// Saves the bound image in the format its file name's extension names.
bool ilSaveImage(LPCTSTR lpszPath);
// Information on the bound image (kImageWidth ...).
ILint ilGetInteger(ILenum nMode);
// The bound image's pixels, rows from its origin.
BYTE* ilGetData();
// Makes the bound image with these dimensions and copies pData in when given.
bool ilTexImage(ILuint nWidth, ILuint nHeight, ILuint nDepth, BYTE nBytesPerPixel, ILenum nFormat, ILenum nType,
                const void* pData);
// Copies image nSource into the bound image.
bool ilCopyImage(ILuint nSource);
// Scales the bound image.
bool iluScale(ILuint nWidth, ILuint nHeight, ILuint nDepth);
// The bound image's dimensions, pixel layout and pixels in one record.
struct ILinfo
{
    ILuint Id = 0;
    BYTE* Data = nullptr;
    ILuint Width = 0;
    ILuint Height = 0;
    ILuint Depth = 0;
    BYTE Bpp = 0;  // bytes per pixel
    ILuint SizeOfData = 0;
    ILenum Format = 0;
    ILenum Type = 0;
    ILenum Origin = 0;
};
void iluGetImageInfo(ILinfo* pInfo);
// A device-dependent bitmap of the bound image (8 bits per channel, top row
// first), or null when the image has no pixels.
HBITMAP ilutConvertToHBitmap(HDC hDC);
// Takes the bitmap's pixels into the bound image (32 bits with alpha).
bool ilutSetHBitmap(HBITMAP hBitmap);

} // namespace DevIL
