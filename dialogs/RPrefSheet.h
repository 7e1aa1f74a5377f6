// The roof preference sheet ("Settings roof..."): the printing-side pages
// chosen by the sheet's mode, in the plain settings the project's load
// unit too, narrowed by a page mask; a working copy of
// the project's wall types written back on OK, and a start page remembered
// for the whole program run.
#pragma once

#include "app/RAutoScale.h"
#include "dialogs/RPrefMisc.h"
#include "dialogs/RPrefPDF.h"
#include "dialogs/RPrefPrn.h"
#include "dialogs/RPrefPrnPostProc.h"
#include "dialogs/RPrefPrnWizMisc.h"
#include "dialogs/RPrefType.h"
#include "dialogs/RPrefProg.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/AfxTempl.h"
#include "walls/RWallSheet.h"
#include "walls/RWallType.h"

#include <map>

// Working copies of the project's wall types beside the types they were
// copied from (none for a type new in this run); the copies are owned.
class CRPrefWallTypeAr : public CRWallTypeAr
{
public:
    CRPrefWallTypeAr() = default;
    ~CRPrefWallTypeAr() override;

    void vAddSource(CRWallType* pType);
    // A type new in this run: the list owns it, no source stands beside it.
    void vAddNew(CRWallType* pType);
    bool bIsSource(const CRWallType* pType) const;
    // The active project's list becomes the working list: edited copies go
    // into their sources, new types join as they are.
    void vWriteBack();

    CRWallTypeAr m_aSources;
};

class CRPrefSheet : public CRPropPrefSheet
{
public:
    enum
    {
        MODE_SETTINGS = 0,
        MODE_3D_VIEW = 1,
        MODE_PRINT_PREVIEW = 2,
        MODE_PRINT_WIZARD = 3,
        MODE_AUTO_DIMENSIONS = 4,
    };

    CRPrefSheet(LPCTSTR pszCaption, int nMode);

    // IDOK or IDCANCEL; IDCANCEL at once without an active project, and
    // without showing anything when no page is admitted.
    virtual int nDoModalEx(short nStartKey = -1);
    // A key of -1 adds the page without one.
    void vAddPageIfAllowed(CPropertyPage* pPage, int nKey);
    // -1 for a page whose class the sheet does not know.
    int nGetPageBit(CPropertyPage* pPage) const;
    bool bHandlesWallTypes() const;
    void vOnSheetOK() override;

    int m_nMode;
    // Bit n admits page number n; 0 admits every page.
    UINT m_nPageMask = 0;
    std::map<CString, int> m_mapPageBits;
    CRWallType* m_pSavedWallType = nullptr;
    // What the caller opened the sheet to edit (a wall type), or none; not owned.
    CObject* m_pEditObject = nullptr;
    CRPrefWallTypeAr m_aWallTypes;

    // The print page edits the active project's print record and this
    // list of automatic scale steps, read from the program settings.
    CRAutoScale m_autoScale;
    CRPrefProg m_pageProg;
    CRPrefPrn m_pagePrn;
    CRPrefPDF m_pagePDF;
    CRPrefPrnWizMisc m_pageViewer;
    CRPrefPrnPostProc m_pagePostProc;
    // The project's load unit, with the settings of the project itself.
    CRPrefMisc m_pageMisc;
    // The defaults of new walls ("Wall type" in preference mode): offered
    // when the caller asks for it, after the printing-side pages, and as
    // the one page of the automatic-dimensioning mode.
    CRWallProp1 m_pageWallType;
    bool m_bWithWallTypePage = false;
    enum { WALL_TYPE_PAGE_KEY = 7, AUTO_DIMENSIONS_PAGE_KEY = 1 };
    // The project's wall types themselves, edited as the working copies;
    // offered only where the sheet keeps such copies.
    CRPrefType m_pageTypes;
    enum { WALL_TYPES_PAGE_KEY = 10 };

    // The page the next sheet opens on.
    static short s_nStartPage;
};

// Ascending, in place.
void vSortIntArray(CArray<int, int>& a);
