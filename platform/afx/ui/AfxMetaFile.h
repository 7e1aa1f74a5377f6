// Enhanced metafiles: a metafile DC records what is drawn into it as the
// Windows enhanced-metafile records, kept in memory or written to a file;
// the bytes can be stored (project files keep them) and played into any DC.
#pragma once

#include "platform/afx/ui/AfxDC.h"

#define ENHMETA_SIGNATURE 0x464D4520u

struct ENHMETAHEADER
{
    DWORD iType;
    DWORD nSize;
    RECT rclBounds; // device pixels of the reference device, inclusive
    RECT rclFrame;  // hundredths of a millimetre, inclusive
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    SIZE szlDevice;
    SIZE szlMillimeters;
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZE szlMicrometers;
};

// lpFilename null: the picture stays in memory. lprc: the picture's frame in
// hundredths of a millimetre (null: the extent of what is drawn). The
// reference DC gives resolution and size (null: the screen).
HDC CreateEnhMetaFile(HDC hdcRef, LPCSTR lpFilename, const RECT* lprc, LPCSTR lpDesc);
HENHMETAFILE CloseEnhMetaFile(HDC hdc);
BOOL DeleteEnhMetaFile(HENHMETAFILE hmf);
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hmf, LPCSTR lpFileName);
HENHMETAFILE GetEnhMetaFile(LPCSTR lpFileName);
UINT GetEnhMetaFileBits(HENHMETAFILE hmf, UINT nSize, BYTE* lpData);
// Null when the bytes are not an enhanced metafile.
HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb);
UINT GetEnhMetaFileHeader(HENHMETAFILE hmf, UINT nSize, ENHMETAHEADER* lpHeader);
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT* lprect);

class CMetaFileDC : public CDC
{
    DECLARE_DYNAMIC(CMetaFileDC)
public:
    CMetaFileDC() = default;
    ~CMetaFileDC() override;
    BOOL CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, LPCRECT lpBounds, LPCTSTR lpszDescription);
    HENHMETAFILE CloseEnhanced();
};
