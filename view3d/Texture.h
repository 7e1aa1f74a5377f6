// One texture image in memory as OpenGL takes it: raw pixel rows with a
// bitmap header, read from a ".bmp", ".raw" or ".png" file.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDCGdi.h"

class CTexture
{
public:
    CTexture();
    virtual ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    enum { nSourceNone = 0, nSourceRaw = 1, nSourceBitmap = 2, nSourcePng = 3 };

    bool Alloc(int nWidth, int nHeight, int nBitsPerPixel);
    // The size arguments are used by raw files only.
    bool ReadFile(const CString& strPath, int nWidth = 0, int nHeight = 0, int nBitsPerPixel = 24);
    bool bSwapRedBlue();
    void vFree();

    BYTE* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerPixel = 0;
    CString m_strFileName;
    BITMAPINFOHEADER m_header {};
    int m_nRowStride = 0;
    int m_nSource = nSourceNone;

private:
    bool bReadBitmap(const CString& strPath);
    bool bReadRaw(const CString& strPath, int nWidth, int nHeight, int nBitsPerPixel);
    bool bReadPng(const CString& strPath);
    void vComputeRowStride();
};
