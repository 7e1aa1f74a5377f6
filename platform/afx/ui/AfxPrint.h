// Printing: printer device modes, printer device contexts and print jobs.
// The one printer this platform drives writes PDF files through the
// toolkit's printing, standing in for the PDF printer drivers.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

#define DM_ORIENTATION 0x00000001u
#define DM_PAPERSIZE 0x00000002u
#define DM_PAPERLENGTH 0x00000004u
#define DM_PAPERWIDTH 0x00000008u
#define DM_COPIES 0x00000100u
#define DM_PRINTQUALITY 0x00000400u
#define DM_YRESOLUTION 0x00002000u

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_USER 256

struct DEVMODE
{
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength; // tenths of a millimetre
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality; // dots per inch when positive
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    char dmFormName[CCHFORMNAME];
};
typedef DEVMODE* LPDEVMODE;
typedef DEVMODE DEVMODEA;

// The PDF printer's name, as the printer lists show it.
#define KV_PDF_PRINTER_NAME "Microsoft Print to PDF"

// The printer's default device mode: A4 portrait, one copy, 600 dpi.
void KvDefaultDevMode(DEVMODE* pDevMode);
// The sheet size of a device mode in tenths of a millimetre, portrait or
// landscape as the mode says.
SIZE KvPaperSize(const DEVMODE* pDevMode);

// A printer device context whose document goes to the PDF file at
// lpszOutput (a program path). The device is the PDF printer's name; other
// names have no driver here and give null.
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODE* pDevMode);
// A printer page without a printer: the device context draws into a white
// picture of the printable area that it owns (read back with GetPixel) and
// reports the sheet and the printable area's offset on it, all in device
// pixels, as a printer does. DeleteDC frees the picture.
HDC KvCreatePageDC(int nDpi, SIZE szSheet, SIZE szPrintable, POINT ptOffset);
int StartDoc(HDC hdc, const DOCINFO* lpdi);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, BOOL (*lpfn)(HDC, int));
