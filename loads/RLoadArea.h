// A load area: a closed polygon drawn in plan over trusses that carries, per
// load case of the design code, a load value at each corner. The document
// keeps one more that is never drawn: the project default whose mark
// template, level, resolution, height and flags new areas copy.
#pragma once

#include "drawing/RPolygon.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CArchive;
class CKapDoc;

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

class CRLoadArea : public CRPolygon
{
    DECLARE_SERIAL(CRLoadArea)
public:
    enum { LEVEL_CEILING = 0, LEVEL_RAFTER = 1, LEVEL_ATTIC = 2 };

    CRLoadArea();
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

    // The height the level suggests. Only the trusses the area covers
    // decide it; an area covering none gives 0 for the ceiling and rafter
    // levels and 2500 for the attic ceiling.
    double dGetLevelHeight(CKapDoc* pDoc, int nLevel) const;

    void Serialize(CArchive& ar) override;
    int bIsDrawingObject() override { return 0; }
    int nGetColorClass() override { return 36; }
    // The new corner is inactive and 0 in every load case.
    void vInsertPnt(int nIndex, const CGPoint& p) override;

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
};
