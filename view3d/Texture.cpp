/*
 * Loads an image from a BMP, raw or PNG file into one heap block, m_pPixels, which the object owns
 * and vFree releases. ReadFile drops the old image and picks a reader by the file ending; the
 * reader fills the block and sets size, depth, row stride and source. A failed load returns false,
 * in most cases after a message box.
 */
#include "view3d/Texture.h"

#include <cstring>
#include <new>

#include "drawing/ImageObject.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/ui/DevilImage.h"

namespace {

void vShow(const CString& strText) { AfxMessageBox(strText); }

} // namespace

CTexture::CTexture() = default;

CTexture::~CTexture() { vFree(); }

void CTexture::vFree()
{
    delete[] m_pPixels;
    m_pPixels = nullptr;
    m_nWidth = m_nHeight = m_nBitsPerPixel = 0;
}

// Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and get a stride of
// 16. Width and depth must be set first.
void CTexture::vComputeRowStride()
{
    m_nRowStride = (m_nWidth * m_nBitsPerPixel) / 8;
    m_nRowStride = (m_nRowStride + 3) / 4 * 4;
}

// The old image goes before the new size is checked, so a failed call leaves no pixels. The new
// block is not initialised.
bool CTexture::Alloc(int nWidth, int nHeight, int nBitsPerPixel)
{
    vFree();
    const int nStride = ((nWidth * nBitsPerPixel) / 8 + 3) / 4 * 4;
    const long long nSize = (long long)nHeight * nStride;
    // The allocation stands last in the condition, so it is tried only for a positive size; a zero
    // width or height fails here too. The nothrow form returns null instead of throwing, which
    // lets one branch cover both cases.
    if (nWidth < 0 || nHeight < 0 || nBitsPerPixel <= 0 || nSize <= 0 ||
        (m_pPixels = new (std::nothrow) BYTE[(size_t)nSize]) == nullptr) {
        vShow("CTexture::Alloc : Insufisant memory");
        return false;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nBitsPerPixel = nBitsPerPixel;
    m_nRowStride = nStride;
    std::memset(&m_header, 0, sizeof(m_header));
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = nWidth;
    m_header.biHeight = nHeight;
    m_header.biPlanes = 1;
    m_header.biBitCount = (WORD)nBitsPerPixel;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = (DWORD)nSize;
    return true;
}

// The ending is compared in lower case, so ".BMP" works too. Only the raw reader uses the size
// arguments. m_strFileName is set even if loading then fails.
bool CTexture::ReadFile(const CString& strPath, int nWidth, int nHeight, int nBitsPerPixel)
{
    vFree();
    m_strFileName = strPath;
    CString strEnd = strPath.Right(4);
    strEnd.MakeLower();
    if (strEnd == ".bmp")
        return bReadBitmap(strPath);
    if (strEnd == ".raw")
        return bReadRaw(strPath, nWidth, nHeight, nBitsPerPixel);
    if (strEnd == ".png")
        return bReadPng(strPath);
    CString strText;
    strText.Format("CTexture::ReadFile : invalid file redirection : %s\n", (LPCTSTR)strPath);
    vShow(strText);
    return false;
}

bool CTexture::bReadBitmap(const CString& strPath)
{
    CFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeBinary, &error)) {
        CString strText;
        strText.Format("Unable to open file %s for reading: %d, %ld", (LPCTSTR)strPath, error.m_cause,
                       (long)error.m_lOsError);
        vShow(strText);
        return false;
    }
    // Failures after opening go through here, so the file is closed and no partly filled block
    // stays behind.
    auto fail = [&](const char* pszText) {
        file.Close();
        vFree();
        vShow(pszText);
        return false;
    };
    BYTE aFileHeader[14] = {};
    if (file.Read(aFileHeader, sizeof(aFileHeader)) != sizeof(aFileHeader))
        return fail("Error during reading file header");
    if ((aFileHeader[0] | (aFileHeader[1] << 8)) != 19778)
        return fail("Invalid BMP file");
    BITMAPINFOHEADER header {};
    if (file.Read(&header, sizeof(header)) != sizeof(header))
        return fail("Error during reading image header");
    m_header = header;
    if (header.biPlanes != 1 || header.biBitCount != 24)
        return fail("Texture file must have 24 bits depth");
    if (header.biSizeImage == 0) {
        CString strText;
        strText.Format("Unable to open %s. It has width and height, but no size.", (LPCTSTR)strPath);
        return fail(strText);
    }
    m_pPixels = new (std::nothrow) BYTE[header.biSizeImage];
    if (m_pPixels == nullptr)
        return fail("Insuffisant memory");
    m_nWidth = header.biWidth;
    m_nHeight = header.biHeight;
    m_nBitsPerPixel = header.biBitCount;
    vComputeRowStride();
    // A size that claims more rows than the image has would let the upload
    // read past the block, so the block always holds the whole image.
    if ((long long)m_nRowStride * (m_nHeight < 0 ? -m_nHeight : m_nHeight) > (long long)header.biSizeImage)
        return fail("Error during reading image");
    if (file.Read(m_pPixels, header.biSizeImage) != header.biSizeImage)
        return fail("Error during reading image");
    file.Close();
    m_strFileName = strPath;
    m_nSource = nSourceBitmap;
    return true;
}

bool CTexture::bReadRaw(const CString& strPath, int nWidth, int nHeight, int nBitsPerPixel)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeBinary)) {
        vShow("Unable to open file for reading");
        return false;
    }
    if (!Alloc(nWidth, nHeight, nBitsPerPixel)) {
        file.Close();
        vShow("Insufficient memory");
        return false;
    }
    const UINT nBytes = (UINT)((long long)nHeight * nWidth * nBitsPerPixel / 8);
    // A file shorter than the given dimensions require is refused as a whole; extra bytes at its
    // end are ignored.
    if (file.Read(m_pPixels, nBytes) != nBytes) {
        file.Close();
        vFree();
        vShow("Error during reading image");
        return false;
    }
    file.Close();
    m_strFileName = strPath;
    m_nSource = nSourceRaw;
    return true;
}

bool CTexture::bReadPng(const CString& strPath)
{
    CString strExt = strPath.Right(4);
    if (strExt.CompareNoCase(".PNG") != 0)
        return false;
    CImageObject image;
    if (!image.bLoad(strPath))
        return false;
    // iluGetImageInfo describes the currently bound image, so binding comes first. The data it
    // points to belongs to DevIL, hence the copy into an own block below.
    image.vBind();
    DevIL::ILinfo info;
    DevIL::iluGetImageInfo(&info);
    const int nWidth = int(info.Width);
    const int nHeight = int(info.Height);
    const int nBytesPerPixel = info.Bpp;
    const int nSize = int(info.SizeOfData);
    const BYTE* pData = info.Data;
    if (nSize == 0 || pData == nullptr)
        return false;
    delete[] m_pPixels;
    m_pPixels = new (std::nothrow) BYTE[(size_t)nSize];
    if (m_pPixels == nullptr)
        return false;
    std::memcpy(m_pPixels, pData, (size_t)nSize);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // DevIL's Bpp counts bytes per pixel, so 3 becomes 24 bits.
    m_nBitsPerPixel = nBytesPerPixel * 8;
    vComputeRowStride();
    m_strFileName = strPath;
    m_nSource = nSourcePng;
    return true;
}

// Exchanges bytes 0 and 2 of each pixel in place and leaves a fourth byte alone; a second call
// undoes the first.
bool CTexture::bSwapRedBlue()
{
    if ((m_nBitsPerPixel != 24 && m_nBitsPerPixel != 32) || m_pPixels == nullptr || m_nWidth == 0 ||
        m_nHeight == 0)
        return false;
    const int nStep = m_nBitsPerPixel / 8;
    const int nRows = m_nHeight < 0 ? -m_nHeight : m_nHeight;
    for (int y = 0; y < nRows; ++y) {
        // Each row starts at a multiple of the stride, because padding can follow the pixels: with
        // 5 pixels of 24 bits, row 0 ends after 15 bytes but row 1 starts at byte 16.
        BYTE* p = m_pPixels + (size_t)y * m_nRowStride;
        for (int x = 0; x < m_nWidth; ++x, p += nStep)
            std::swap(p[0], p[2]);
    }
    return true;
}
