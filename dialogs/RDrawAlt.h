// The drawing-options sheet: what a view shows and how drawing input
// behaves. The plan view opens it in 2D mode (display, snap and colour
// pages), the 3D view in 3D mode (3D, texture and light pages), both with
// the cassette page last; the pages
// edit the caller's display-mode record and public values the caller
// reads back after OK.
#pragma once

#include "dialogs/RPropSheet.h"
#include "dialogs/RShow3DPage.h"
#include "dialogs/RShowColor.h"
#include "dialogs/RShowLight.h"
#include "dialogs/RShowPage.h"
#include "dialogs/RShowTexture.h"
#include "dialogs/RShowTralvek.h"
#include "dialogs/RSnapPage.h"

class CRShowMode;

class CRDrawAlt : public CRPropertySheet
{
public:
    enum { nMode2D = 0, nMode3D = 1 };

    CRDrawAlt(LPCTSTR pszCaption, CRShowMode* pShowMode, CWnd* pParentWnd = nullptr);
    ~CRDrawAlt() override;

    INT_PTR DoModal() override;

    CRShowPage m_pageShow;
    CRSnapPage m_pageSnap;
    CRShow3DPage m_page3D;
    CRShowTexture m_pageTexture;
    CRShowTralvek m_pageTralvek;
    CRShowColor m_pageColor;
    CRShowLight m_pageLight;
    int m_nMode = nMode2D;

    // Both modes reopen on the page used last.
    static short s_nStartPage;
};
