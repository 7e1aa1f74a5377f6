// The truss macro contract: a macro fills one roof surface with members
// from a few dimension values and options. The concrete macros of roof
// generation derive from these bases; a macro lives only while the dialog
// or command that asked for it lives, and only its dimension defaults and
// option settings outlive it, in the document.
#pragma once

#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CDialog;
class CGLine;
class CGPoint;
class CGPointArray;
class CGSpread;
class CKapDoc;
class CRCassette;
class CRCommon;
class CRFloorArea;
class CRPlaneMacroBas;
class CRRoofPlane;
class CRRoofPlaneAr;
class CRRoofSurface;
class CRTruss;

// An option byte of the macro bound to a dialog check box and saved as a
// 0 or 1 setting of the document.
struct CRMacroFlag
{
    BYTE* pByte = nullptr;
    int nSetting = 0;
    int nControl = 0;
};

// Row maps of the macro grid: row (or key) to state or value.
using CRRowMap = CMap<int, int, int, int>;

class CRTrussMacroBas : public CObject
{
public:
    // A null document means the active one.
    CRTrussMacroBas(CKapDoc* pDoc, int nMacroIndex);
    ~CRTrussMacroBas() override;
    CRTrussMacroBas(const CRTrussMacroBas&) = delete;
    CRTrussMacroBas& operator=(const CRTrussMacroBas&) = delete;

    // A macro with state of its own stores it; the base keeps nothing.
    void Serialize(CArchive& ar) override;
    virtual void Dump() const {}

    virtual bool bAcceptsSurface(CRRoofSurface* pSurface);
    // 1 when trusses were made; the previous macro is the one run before
    // in the same wizard or area run, or this one on a repeated run.
    virtual int nGenerate(CRTrussMacroBas* pPrevious);
    virtual bool bNeedsRegeneration();
    virtual void vDeleteTrusses();
    virtual void vAssignTrussMarks() {}
    // Fits the project's other trusses to the ones this run made; true when
    // any of them changed.
    virtual bool vAdjustNeighbourTrusses() { return false; }
    virtual bool bValidDimensions(const CRPrimitiveTypeAr<double>& aValues, int nRows);
    virtual void vGetDimensions(CRPrimitiveTypeAr<double>& aValues);
    virtual void vSetDimensions(const CRPrimitiveTypeAr<double>& aValues);
    virtual void vOnCancel() {}
    virtual void vSaveSettings();
    virtual bool bSameDimensions(const CRPrimitiveTypeAr<double>& aValues);
    virtual void vSetDefaultDimensions(CKapDoc* pDoc);
    virtual void vFlagsToDialog(CDialog* pDlg);
    virtual void vFlagsFromDialog(CDialog* pDlg);
    virtual void vOnKeyedValueSet(CDialog* pDlg, bool bFullLayout, CRRowMap& mapKeys);
    virtual void vOnGridChanged(CDialog* pDlg, CGSpread* pGrid);
    // Rows put in the map with 0 get a locked value cell.
    virtual void vGetRowStates(bool bFullLayout, CRRowMap& mapEnabled);
    virtual void vUpdateControls(CDialog* pDlg);
    virtual void vPrepareGrid(CGSpread* pGrid, bool bFullLayout, bool bTrussAtGable);
    virtual void vExchangeControls(CDialog* pDlg, bool bToDialog);
    // The dialog shows exactly the controls a macro answers true for.
    virtual bool bHasFlagControl(int nControl) const;
    virtual bool bHidden() const;
    virtual void vSetReferenceLine(const CGLine& line);
    virtual void vSetStartPoint(int nCorner, const CGPoint& p);
    virtual void vSetFloorOptions(int nFirst, int nSecond);
    // The stretch of floor or roof a wall macro gives the macro to fill.
    virtual void vSetFloorArea(const CRFloorArea& area);
    virtual void vStoreEndSupports() {}
    // The floor cassette the macro fills; the macros that fill no cassette
    // ignore it.
    virtual void vSetCassette(CRCassette*) {}
    // After the roof moved to its height: the project's other trusses are
    // fitted to this macro's, then trimmed against them and marked again.
    // The macros of this program leave them as they are.
    virtual void vAdjustOtherTrusses() {}
    virtual void vTrimOtherTrusses() {}
    virtual int nGetNameID() const;
    virtual int vCommitTrusses();
    // The trusses whose marks are to be handed out anew after a run; none
    // for every macro of this program.
    virtual void vGetRemarkTrusses(CRTrussAr&) {}
    virtual bool bUsesCompactLayout(bool bFullLayout, bool bTrussAtGable) const;
    virtual void vConvertDimensions(CRPrimitiveTypeAr<double>& aValues, int nCount, bool bTrussAtGable);
    virtual void GetMacroName(CString& strNames, bool bFullLayout, bool bTrussAtGable) const;
    virtual void vGetDimCounts(bool bTrussAtGable, int& nCompactRows, int& nFullRows) const;
    virtual int nGetPictureID(bool bFullLayout, bool bTrussAtGable, bool bMirrored, CDialog* pDlg) const;
    virtual bool bHasKeyedValues() const;
    virtual bool bHasKey(int nRow, bool bFullLayout) const;
    virtual void vSetKeyedValue(int nRow, bool bFullLayout, int nValue);
    virtual int nGetKeyedValue(int nRow, bool bFullLayout) const;
    virtual void vOnKeyedValueChanged(int nRow, int nValue, CRRowMap& mapKeys);
    virtual bool bIsChoiceRow(int nRow, bool bFullLayout) const;
    virtual void vSelectChoiceRow(int nRow, bool bFullLayout);
    virtual bool bGetChoiceRow(int nRow, bool bFullLayout) const;
    virtual void vSetExclusive(int nRow, bool bFullLayout, CRRowMap& mapStates);
    virtual bool bFitsDimensions(double dSpacing, double dTolerance) const;
    virtual void vSetMirror(int nMirror);
    virtual int bGetMirror() const;
    // Points a user gives to describe a roof surface for the macro.
    virtual int nGetInputPntCount() const;
    virtual int nGetInputBitmapID() const;
    virtual CRRoofPlane* pBuildRoofPlane(const CGPointArray& aPoints, CRRoofSurface* pSurface);
    virtual void vBuildRoofPlane(const CGPointArray& aPoints, CRRoofSurface* pSurface, CRRoofPlaneAr& aPlanes);
    virtual bool bAllowsMaxSpacing(bool bFullLayout, CGSpread* pGrid, bool bFlag);
    virtual void vSetParam(int nType, int nValue);
    virtual void vSetEndSupport(int nSide, int nCode);
    virtual void vSetEndEdge(int nSide, int nCode);
    // The truss spacing of the two-sided macros.
    virtual double dGetSecondDim() const;
    virtual int nAdjustSide(double dAngle, int nSide) const;
    virtual bool bSameLine(CRTruss* pA, CRTruss* pB) const;

    void vSetSource(int nIndex, CRPlaneMacroBas* pSource);
    void vSetRoofSurface(CRRoofSurface* pSurface) { m_pRoofSurface = pSurface; }
    void vReadSettings(const CRCommon& common);
    void vReadCornerSettings(const CRCommon& common);
    // The generated trusses without empty entries.
    void vGetTrusses(CRTrussAr& aTrusses) const;
    bool bCommonSpacing(double& dSpacing) const;
    void vSetSpacingDefaults(double dValue);
    int nFindLabel(const CString& strLabel) const;
    int nSetDimByLabel(const CString& strLabel, double dValue);
    void vSetKeyedValueByLabel(const CString& strLabel, int nValue);
    // Run the macro on the highest roof surface at the point; matching
    // keeps to the new trusses.
    int nRunAt(const CGPoint& p, CRTrussMacroBas* pPrevious);
    int nRunAtNoMatch(const CGPoint& p, CRTrussMacroBas* pPrevious);
    // When the macro matches after a run: the new trusses recompute their
    // geometry and take the marks of identical trusses of the reference.
    void vMatchNewTrusses(const CRTrussAr& aNew, const CObArray& aReference);
    bool bSameIndex(const CRTrussMacroBas* pOther) const { return pOther != nullptr && pOther->m_nMacroIndex == m_nMacroIndex; }
    bool bOptionsCompatible() const { return !(m_bOption246 && m_bSecondMirror); }

    int nGetMacroIndex() const { return m_nMacroIndex; }
    CKapDoc* pGetDoc() const { return m_pDoc; }
    CRTrussAr& GetGeneratedTrusses() { return m_aGenerated; }
    const CRPrimitiveTypeAr<double>& GetValues() const { return m_adValues; }

    // Label n of a "|" list, at most ten characters; an index outside the
    // list is an invalid argument.
    static void GetLabel(const CString& strList, int n, CString& strLabel);
    static CString StripTrailingDigits(const CString& strText);
    static void SplitFirstLabel(CString& strList, CString& strLabel);

protected:
    void vAddFlag(BYTE* pByte, int nSetting, int nControl);
    void vAddSpacingRow(UINT nRow) { m_anSpacingRows.Add(nRow); }
    void vAddKey(UINT nRow, UINT nValue);
    // Steps 2 to 5 of a run; bMatch chooses whether the new trusses take
    // the marks of identical ones among themselves.
    int nRunOn(CRRoofSurface* pSurface, CRTrussMacroBas* pPrevious, bool bMatch);

public:
    CRPlaneMacroBas* m_pSource = nullptr;
    short m_nCompactRows = 0;
    short m_nFullRows = 0;
    UINT m_anBitmaps[5] = {0, 0, 0, 0, 0};
    CObArray* m_pObjects = nullptr;
    CString m_strCompactLabels;
    CString m_strFullLabels;
    int m_nMainTruss = 0;
    int m_nMainHipMono = 0;
    // 0 front edge, 1 centre, 2 back edge.
    int m_nReference = 0;
    int m_nHipMonoCount = 0;
    int m_nDoubleFrontBeam = 0;
    int m_nSourceIndex = 0;
    CRRoofSurface* m_pRoofSurface = nullptr;
    // Owned by the document once committed.
    CRTrussAr m_aGenerated;
    CRTrussAr* m_pSecondTrusses = nullptr;
    int m_nTrussAtGable = 0;
    // Always in the full layout; -1 marks an empty value.
    CRPrimitiveTypeAr<double> m_adValues;
    int m_nMacroIndex = 0;
    int m_nLayBoard = 0;
    int m_nMainTruss2 = 0;
    int m_nParam8 = 0;
    int m_nFamilyKey = 0;
    // Set while the plane macros take the macro as one still to run; its
    // linked value names what it waits for.
    BYTE m_bMarked = 0;
    int m_nLinked = 0;
    CKapDoc* m_pDoc = nullptr;
    int m_nMirror = 0;
    int m_nGirder = 0;
    BYTE m_bSecondMirror = 0;
    BYTE m_bMatchAfterRun = 1;
    // Clear: a run that makes nothing still counts as done.
    BYTE m_bZeroResultFails = 0;
    BYTE m_bOption246 = 0;
    // Clear: AutoFrame leaves the macro's trusses out of its new trusses.
    BYTE m_bReportTrusses = 1;
    double m_dRealSetting2 = 0.0;
    CArray<CRMacroFlag, const CRMacroFlag&> m_aFlags;
    int m_nCornerInfill = 0;
    int m_nDiagonalTruss = 0;
    int m_nEavesBeam = 0;
    int m_nParam2 = 0;
    CUIntArray m_anSpacingRows;
    CUIntArray m_anKeys;
    CUIntArray m_anKeyValues;
};

// A truss macro with the gable ladder option.
class CRGableMacro : public CRTrussMacroBas
{
public:
    CRGableMacro(CKapDoc* pDoc, int nMacroIndex);
    ~CRGableMacro() override = default;

    void vSaveSettings() override;
    void vFlagsToDialog(CDialog* pDlg) override;
    void vFlagsFromDialog(CDialog* pDlg) override;

    BYTE m_bGableLadder = 0;
};
