// The program's 39 display colours: built-in defaults, the user's colours
// from the application INI, the inverse of both for dark backgrounds, and
// the custom colours of the colour chooser. Colours are numbered 1 to 39.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/win32/WinTypes.h"

class CString;

class CRColorTable
{
public:
    enum { nColors = 39, nCustomColors = 16 };

    COLORREF m_acrDefault[nColors] = {};
    COLORREF m_acrDefaultInverse[nColors] = {};
    COLORREF m_acrCurrent[nColors] = {};
    COLORREF m_acrCurrentInverse[nColors] = {};
    COLORREF m_acrCustom[nCustomColors] = {};
    // The colour numbers in the order the colour pages list them.
    CUIntArray m_aOrder;
};

CRColorTable* pGetColorTable();
void vFreeColorTable();
void vLoadColorTable(CRColorTable* pTable);
// The same from the INI named.
void vLoadColorTable(CRColorTable* pTable, const CString& strIni);
// A colour back at its default loses its key, so a later change of the
// default reaches it.
void vSaveColorTable(CRColorTable* pTable);
void vSetCurrentColor(CRColorTable* pTable, short nIndex, COLORREF cr);

// The default colour, or its inverse.
COLORREF crGetColor(short nIndex, bool bInverse);
COLORREF crGetDefaultColor(short nIndex);
COLORREF crGetCurrentColor(short nIndex);
// The current colour with its lightness scaled by nPercent (-1 leaves it
// as it is); black for an index below 1.
COLORREF crGetShadedColor(short nIndex, bool bInverse, short nPercent);
// The i-th colour number of the display order, from 0.
UINT nGetColorNumber(short i);
COLORREF* pGetCustomColors();
COLORREF crInvertColor(COLORREF cr);
