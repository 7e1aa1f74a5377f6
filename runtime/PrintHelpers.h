// Printers, paper sizes and picture fitting: naming and switching the
// default printer, the device blocks of a named printer, paper flags of the
// production prints and the printable area of a paper size.
#pragma once

#include "platform/win32/WinTypes.h"

class CComboBox;

bool bGetDefaultPrinter(LPSTR lpszBuffer, LPDWORD pnSize);
// Nothing for no name.
void vSetDefaultPrinter(LPCSTR lpszPrinter);
bool bPrinterExists(LPCSTR lpszPrinter);
// A new movable block with the block's bytes, freed by the caller; null for
// none.
HGLOBAL hCopyBlock(HGLOBAL hBlock);
// New movable device-names and device-mode blocks, freed by the caller.
bool bGetPrinterHandles(LPCSTR lpszPrinter, HGLOBAL* phDevNames, HGLOBAL* phDevMode);
bool bGetPrinterPort(LPCSTR lpszPrinter, LPSTR lpszBuffer, int nSize);
// The default printer's sheet in tenths of a millimetre, as its device mode
// orients it; false without a default printer.
bool bGetDefaultPrinterPaper(SIZE& size);
// Whether the application's printer lists the paper code.
bool bPrinterHasPaper(short nPaper);
// In tenths of a millimetre, from (0, 0) to (width, -height). The
// orientation and paper (unless -1) stay in the application's printer.
RECT rcGetPrintablePaper(short nOrientation, short nPaper);
// The size and variant bits of a paper code; -1 for a code without them.
int nPaperFlags(int nPaper);
void vFillPaperCombo(CComboBox* pCombo, const int* pnPapers, int nCount, int nCurrent);
// Bytes of the pixel rows, each padded to 32 bits.
int nDIBImageSize(int nWidth, int nHeight, int nBitsPerPixel);
// Writes a device-independent bitmap block as a BMP file.
bool bWriteDIBFile(LPCSTR lpszPath, HGLOBAL hDIB);
// Brings the rectangle to the width-to-height ratio by growing (or
// shrinking) one side, keeping its centre or its top-left corner.
void vFitRectToAspect(RECT& rc, double dRatio, bool bGrow, bool bCentre);
