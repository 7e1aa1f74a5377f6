// A load area: a closed polygon drawn in plan over trusses that carries, per
// load case of the design code, a load value at each corner. The document
// keeps one more that is never drawn: the project default whose mark
// template, level, resolution, height and flags new areas copy.
#pragma once

#include "drawing/RPolygon.h"
#include "loads/RLoadAreaData.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CArchive;
class CKapDoc;
class CRTruss;

// One load case of an area (or of a load line): the design code's name and
// number and one value per corner, in newtons per square metre.
class CRLoadInfo
{
public:
    CRLoadInfo() = default;
    CRLoadInfo(const CString& strName, int nNumber, int nCorners);
    CRLoadInfo(const CRLoadInfo& src);
    CRLoadInfo& operator=(const CRLoadInfo& src);
    virtual ~CRLoadInfo() = default;
    // The values are stored from format 446; older files hold only the two
    // legacy values.
    virtual void Serialize(CArchive& ar, int nFormatVersion);

    // At least one value differs from 0 by 0.1 or more.
    bool bIsActive() const;

    CString m_strName;
    int m_nNumber = 0;
    double m_dLegacy1 = 0.0;
    double m_dLegacy2 = 0.0;
    CArray<double, double> m_adValues;
};

// The covered parts of each truss's axis, in the order the trusses were
// found: the neighbours of the distribution are taken in this order.
class CRCoveredTrusses
{
public:
    CRCoveredTrusses() = default;
    ~CRCoveredTrusses() { RemoveAll(); }
    CRCoveredTrusses(const CRCoveredTrusses&) = delete;
    CRCoveredTrusses& operator=(const CRCoveredTrusses&) = delete;

    // Takes the lines over.
    void SetAt(CRTruss* pTruss, CArray<CGLine, const CGLine&>* pLines);
    const CArray<CGLine, const CGLine&>* pLookup(const CRTruss* pTruss) const;
    bool bContains(const CRTruss* pTruss) const { return pLookup(pTruss) != nullptr; }
    INT_PTR GetCount() const { return m_aTrusses.GetSize(); }
    CRTruss* GetKeyAt(INT_PTR i) const { return static_cast<CRTruss*>(m_aTrusses[i]); }
    void RemoveAll();

private:
    CPtrArray m_aTrusses;
    CArray<CArray<CGLine, const CGLine&>*, CArray<CGLine, const CGLine&>*> m_aLines;
};

// The lines of the "Area" list of a truss's design file: the pieces of every
// load area of the project, in the order of the document's load-area list.
void vCollectAreaLoadLines(CKapDoc* pDoc, CRTruss* pTruss, CStringArray& aLines);

// Three or more points on one line through the first two.
bool bAllCollinear(const CGPointArray& aPnts);

class CDC;
class CRDrawContext;
class CRRenderer;

class CRLoadArea : public CRPolygon
{
    DECLARE_SERIAL(CRLoadArea)
public:
    enum { LEVEL_CEILING = 0, LEVEL_RAFTER = 1, LEVEL_ATTIC = 2 };

    CRLoadArea();
    // A newly drawn area: the design code's load cases at zero in every
    // corner, only the first corner active, the settings of the project
    // default. The caller gives it its mark and level height.
    CRLoadArea(CKapDoc* pDoc, const CGPointArray& aCorners);
    CRLoadArea(const CRLoadArea& src);
    ~CRLoadArea() override;
    CRLoadArea& operator=(const CRLoadArea&) = delete;

    // The border, filling and print colour new areas start with.
    void vSetDefaults();
    // Mark, level, resolution, both hide flags, level height and the spare
    // flag; the other's corner flags and load cases are appended.
    void vCopySettingsFrom(const CRLoadArea& src);
    // Section "LoadCase" of the design-code file: "Cases" lists the numbers,
    // "Case_<n>" names them; names shorter than two characters are skipped.
    // Each case gets one zero per corner. An empty file name reads nothing.
    void vReadLoadCases(int nCorners, const CString& strCodeFile);
    void vDeleteLoadCases();
    // The load cases of the document's current code, one zero load per
    // corner; the loads held before are gone.
    void vResetLoadCases(CKapDoc* pDoc);

    // The height the level suggests. Only the trusses the area covers
    // decide it; an area covering none gives 0 for the ceiling and rafter
    // levels and 2500 for the attic ceiling.
    double dGetLevelHeight(CKapDoc* pDoc, int nLevel) const;
    // The 3D body: standing on the level height, its top the area load
    // scaled by the project's 3D load scale (RLoadArea3D.cpp).
    void vDraw3D(CRRenderer* pRenderer, int nMode);
    void vDrawLoadSurface(CKapDoc* pDoc, bool bFill);
    // The outline of the strip of this area that the truss carries, drawn
    // onto a truss of the truss-mark commands' set.
    void vDrawTrussStrip(CDC* pDC, CRDrawContext* pContext, int nMode, CRTruss* pTruss) const;

    void Serialize(CArchive& ar) override;
    void vAdd(CKapDoc* pDoc) override;
    void vRemove(CKapDoc* pDoc) override;
    // The property sheet, followed by the model update.
    int bEditProperties(CRSelAr* pSelection) override;
    // The property sheet over the selection's load areas, or this one alone;
    // on OK this area takes the excluded trusses and the view mask of its
    // level, and with bUpdate the model follows.
    bool bRunPropertySheet(CRSelAr* pSelection, bool bUpdate);
    // The trusses a level does not load are excluded, the others included.
    void vRebuildExcludedTrusses();
    int bIsDrawingObject() override { return 0; }
    int nGetColorClass() override { return 36; }
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    // An area is placed by its own lists, not inserted anywhere.
    void vInsert(CKapDoc*) override {}
    int bCanMoveFreely() override { return 1; }
    // The polygon, its mark beside the first edge and, drawn selected, the
    // covered parts of the trusses it loads.
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // The new corner is inactive and 0 in every load case.
    void vInsertPnt(int nIndex, const CGPoint& p) override;

    // Rebuilds the covered trusses from the active document's trusses.
    void vUpdate() override;
    // The inside parts of the truss's axis line, or null when the truss runs
    // inside over no more than 0.9 mm; the caller owns the list.
    CArray<CGLine, const CGLine&>* pNewCoveredLines(CRTruss* pTruss) const;
    void vGetCoveredTrusses(CRTrussAr& aTrusses) const;
    void vGetIncludedTrusses(CRTrussAr& aTrusses) const;
    void vExcludeTruss(CRTruss* pTruss);
    void vIncludeAllTrusses() { m_aExcluded.RemoveAll(); }
    bool bHasIncludedTrusses() const;
    bool bHasExcludedTrusses() const { return m_aExcluded.GetSize() > 0; }
    bool bIsExcluded(const CRTruss* pTruss) const;

    // The area load of one case at a plan point, from the active corners.
    double dGetLoadAt(const CGPoint& p, const CRLoadInfo& loadCase) const;
    double dGetTotalLoadAt(const CGPoint& p) const;
    // Along the segment, in value times metres.
    double dIntegrateLoad(const CGPoint& a, const CGPoint& b, const CRLoadInfo& loadCase) const;
    // The sample lines across the truss: entry k of both arrays are the two
    // ends of line k, the strip of the area nearer to this truss than to the
    // other trusses it covers.
    void vGetTributaryLines(CRTruss* pTruss, CGPointArray& aPlusEnds, CGPointArray& aMinusEnds) const;
    // The truss's load pieces from this area, the area being at nAreaIndex
    // of the document's load-area list.
    void vGetTrussLoads(int nAreaIndex, CRTruss* pTruss, CRLoadAreaDataAr& aLoads) const;

    int nGetCornerCount() const { return (int)m_aPnts.GetSize(); }
    // The polygon's area in square millimetres.
    double dGetArea() const;

    CString m_strMark;
    int m_nLevel = LEVEL_RAFTER;
    bool m_bHideColumns = false;
    bool m_bHideRows = false;
    CArray<bool, bool> m_abActiveCorners;
    double m_dResolution = 100.0;
    double m_dLevelHeight = 0.0;
    CRTrussAr m_aExcluded;
    CArray<CRLoadInfo*, CRLoadInfo*> m_aLoadCases;
    bool m_bSpare = false;
    // Truss indexes read from a file, resolved by the next model update.
    CUIntArray m_anPendingExcluded;
    // Found again by every model update; not stored.
    CRCoveredTrusses m_mapCovered;
};
