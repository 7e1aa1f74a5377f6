// A 3D bookmark: a named camera of the 3D view together with the display
// flags, the layer visibility and the selected trusses of the moment it was
// made. The document owns its bookmarks and stores them in the project file.
#pragma once

#include "core/RObAr.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "project/RLayers.h"

class CArchive;
class CKapDoc;

class CRBookmark : public CObject
{
    DECLARE_SERIAL(CRBookmark)
public:
    CRBookmark();
    ~CRBookmark() override = default;

    // Appends the number of every truss of the array.
    void vStoreSelection(const CObArray& aObjects);
    // Numbers without a truss in the document are skipped.
    void vRestoreSelection(CKapDoc* pDoc);
    bool bApplyShowMode(CRShowMode& showMode) const;
    bool bApplyLayers(CRLayers& layers, int& nCurrentLayer) const;
    // After the document's layers changed: ids it no longer has leave the
    // stored table, its layers join it with the document's names.
    void vMergeLayers(const CRLayers& docLayers, int nReplacementLayer);

    void Serialize(CArchive& ar) override;

    double m_adViewPoint[3] = {0.0, 0.0, 0.0};
    double m_dTilt = 0.0;
    double m_dTurn = 0.0;
    double m_adShift[3] = {0.0, 0.0, 0.0};
    double m_dZoom = 1.0;
    bool m_bOrthographic = false;
    CString m_strName;
    CRShowMode m_showMode;
    CRLayers m_layers;
    int m_nCurrentLayer = 0;
    CArray<DWORD, DWORD> m_aTrussNumbers;
    bool m_bHasShowMode = true;
    bool m_bHasLayers = true;
};

class CRBookmarkAr : public CRObAr
{
    DECLARE_SERIAL(CRBookmarkAr)
public:
    CRBookmarkAr() = default;

    CRBookmark* pGetBookmark(INT_PTR i) const { return static_cast<CRBookmark*>(GetAt(i)); }
    // Case-sensitive; -1 when no bookmark has the name.
    int nFindByName(const CString& strName) const;
    // The count, then each bookmark's own record (no class tags).
    void Serialize(CArchive& ar) override;
};

// "Bookmark %d" with the lowest number from the count plus 1 up that no
// bookmark of the array is named yet.
CString strNewBookmarkName(const CRBookmarkAr& aBookmarks);
