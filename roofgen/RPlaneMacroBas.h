// A roof plane macro: a roof shape (gable, hip, L, T, dormer ...) that turns
// a few picked points or a wall macro and a list of dimensions into roof
// planes with their surfaces in the document. The base owns the dimensions,
// labels, options and outline, builds a plane from a polygon in the macro's
// own frame and moves the finished roof to its height; each shape is a
// subclass (RPlaneMacros.h).
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofPlane.h"

#include <initializer_list>

class CKapDoc;
class CRRoofSurface;
class CRWallMacroBas;

class CRPlaneMacroBas : public CObject
{
    DECLARE_SERIAL(CRPlaneMacroBas)
public:
    // For deserialisation only: empty members.
    CRPlaneMacroBas();
    // The dimensions start as the document's stored list of the index.
    CRPlaneMacroBas(CKapDoc* pDoc, int nIndex);
    ~CRPlaneMacroBas() override;

    // The document's stored list of the macro's index: a 16-bit count and
    // the doubles.
    void Serialize(CArchive& ar) override;

    virtual bool bAcceptsObject(CObject* pObject);
    // Takes the outline from the wall macro unless it was picked; every
    // shape then builds its planes.
    virtual void vBuildOutline();
    virtual void vFinishRoof() {}
    virtual void vDeletePlanes();
    virtual void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles);
    virtual void vGetExtraRoles(CWordArray&) {}
    virtual void vRunRoleMacro(int nRole, int nArg);
    virtual void vGetDimensions(CArray<double, double>& aOut);
    virtual void vSetDimensions(const CArray<double, double>& aIn);
    virtual void vSaveDimensions();
    virtual bool bValidDimensions(const CArray<double, double>& aDims);
    virtual void vResetDimensions(CKapDoc* pDoc);
    virtual int nGetKind() { return 0; }
    virtual bool bOnExistingRoof() { return false; }
    virtual void vSetCurrentLayer();
    virtual bool bHasOptions() { return false; }
    virtual bool bHasOption(int nKey, int nFlag);
    virtual void vSetOption(int nKey, int nFlag, int nValue);
    virtual int nGetOption(int nKey, int nFlag);
    virtual void vSetOptions(int nKey, int nFlag, CArray<int, int>& aStates);
    virtual bool bHasGableWall() { return false; }
    virtual int nGetLabelID(int) { return 0; }
    // The truss macros the macro manager offers for roof element i.
    void vGetTrussMacros(int nIndex, CObArray& aMacros);
    virtual bool bHidePickMarker(int) { return false; }
    virtual CRRoofSurface* pGetSurface(int nRole);
    virtual void vSetTopHeight(double z);
    virtual bool bIsPitchColumn(int nColumn, int nFlag);

    void vGetDimCounts(short& nSym, short& nAll) const
    {
        nSym = m_nSymDims;
        nAll = m_nAllDims;
    }
    CString GetLabels(int nCount) const;
    static void GetLabelToken(char* pBuffer, int nSize, const CString& strLabels, int i);
    void vConvertDimensions(CArray<double, double>& aDims, int nCount);
    void vSetPickedPnts(const CGPointArray& aPnts, int nIgnored1 = 0, int nIgnored2 = 0);
    void vMoveToHeightAt(const CGPoint& p);
    double dGetRoofZAt(const CGPoint& p);
    CRRoofSurface* pGetSurfaceAt(const CGPoint& p);
    CRRoofSurface* pGetFirstSurface() const;
    bool bOwnsSurface(const CRRoofSurface* pSurface) const;
    void vUpdatePlanes();
    void vSetAllPitches(double dPitch);
    bool bIsPitchUsable(int i) const;

    // The fifteen macros for the document in the groups 1, 2, 3 (3, 2, 1
    // when reversed); the caller owns them.
    static void vCreateAllMacros(CKapDoc* pDoc, CObArray& aOut, bool bReverse);
    // The roof planes of the document the active view shows.
    static void vGetVisiblePlanes(CKapDoc* pDoc, CObArray& aOut);

    // Builds one plane from a polygon in the macro's frame; the pairs give
    // the edge and the dimension holding its pitch.
    void vAddPlane(CGPointArray& aPoly, const CUIntArray& aEdges, const CUIntArray& aDimIdx);
    void vAddPlane(CGPointArray& aPoly, std::initializer_list<UINT> aEdges, std::initializer_list<UINT> aDimIdx);
    // The nearest point behind the local eave line (poly points 0 and 1)
    // where the existing roof is met; 10000 back when nothing is met.
    void GetRoofHitPnt(CGPoint& ptOut, const CObArray& aPlanes, const CGPointArray& aPoly);
    double dGetHipBaseHeight(CRRoofSurface* pSurface, int bFlag, double x, int iHip, int iPitch1, int iPitch2);
    void vRaiseGableWall(CRRoofSurface* pSurface, int i1, int i2);
    static double dGetMaxSurfaceZAt(const CObArray& aPlanes, const CGPoint& p);
    static CGPoint GetLowerEndPnt(const CGLine& line, CRRoofSurface* pSurface);

    CKapDoc* pGetDoc() const { return m_pDoc; }
    // The stored list of the macro's index in the document, null for none.
    CRPrimitiveTypeAr<double>* pGetStoredDims() const;

    CRWallMacroBas* m_pWallMacro = nullptr;
    short m_nSymDims = 0;
    short m_nAllDims = 0;
    short m_nPickPnts = 0;
    CGPoint m_RefPnt;
    int m_nPictureID = 0;
    int m_nGuidePictureID = 0;
    int m_bPicked = 0;
    double m_dAngle = 0.0;
    CGPointArray m_Outline;
    CObArray m_Planes;
    CString m_strLabels[2];
    int m_bHasWholeChoice = 0;
    int m_bSplitMain = 0;
    int m_nIndex = -1;
    short m_nLengthDims = 0;
    short m_nPitchDims = 0;
    CRSurfAr m_Surfaces;
    CKapDoc* m_pDoc = nullptr;
    short m_nGableWall = 0;
    CRPrimitiveTypeAr<double> m_Dims;
    CUIntArray m_OptKeys;
    CUIntArray m_OptPartners;
    CUIntArray m_OptGroups;
    CUIntArray m_OptValues;

protected:
    // Counts, label strings (by string id) and pictures of a catalogue entry.
    void vSetCatalogue(short nPick, short nSym, short nAll, short nLengths, short nPitches, UINT nSymLabels,
                       UINT nAllLabels, int nPicture, int nGuidePicture);
    void vSetLabels(const char* pszSym, const char* pszAll);
    // Option arrays from parallel lists; the values come from the callers.
    void vSetOptionTable(std::initializer_list<UINT> aKeys, std::initializer_list<UINT> aPartners,
                         std::initializer_list<UINT> aGroups, std::initializer_list<UINT> aValues);
    // A shape short of the outline points or dimensions it reads raises the
    // invalid-argument error before it makes anything.
    void vRequire(INT_PTR nOutlinePnts, INT_PTR nDims) const;
    // The surfaces made from the given entry of m_Surfaces on.
    void vSetIntersectFlags(INT_PTR nFrom);
    // The existing surfaces whose base line a new surface's base line cuts.
    CRRoofSurface* pFindCrossedSurface(CRRoofSurface* pSurface, const CObArray& aPlanes);
    // Both base heights of the hip surface: raised to start x below the ridge,
    // measured on its own pitch (option iChoice set) over dOwn or on the main
    // pitches over dMain.
    void vSetHipBaseHeights(int nSurface, int iChoice, double dOwn, double dMain, int iHip, int iPitch1, int iPitch2,
                            double x);
    // Whether the 1-based column lands on one of the listed full indices.
    bool bColumnHitsIndex(int nColumn, int nFlag, std::initializer_list<int> aIndices);
    int nGetOptionIndex(UINT nKey) const;
    UINT nGetOptionGroup(UINT nKey) const;
    int nGetGroupOrdinal(UINT nGroup) const;
    // Every entry of m_Surfaces, null ones left out.
    void vGetMadeSurfaces(CObArray& aOut) const;
    INT_PTR nCountMadeSurfaces() const;
    // The 16-bit setting of the macro's document.
    int nGetSetting(int nIndex) const;
    void vSetSetting(int nIndex, int nValue) const;
};

// Stands in for stored entries that no macro claims: reads and forgets them,
// writes an empty one.
class CRPlaneMDummy : public CRPlaneMacroBas
{
    DECLARE_SERIAL(CRPlaneMDummy)
public:
    explicit CRPlaneMDummy(CKapDoc* pDoc = nullptr);
    void Serialize(CArchive& ar) override;
};

// Plane builders for the two-sided truss macro: closed planes from polygons,
// not added to any document.
class CRSurfaceBuilder
{
public:
    // A plane whose limit lines run round the polygon, the lines in edge
    // order; null unless the outline closed.
    static CRRoofPlane* pMakeClosedPlane(const CGPointArray& aPoly, CObArray& aLines);
    CRRoofPlane* pMakeRoofPlane(const CGPointArray& aPoly, const CUIntArray& aEdges, const CArray<double, double>& aPitches);
    void vBuildTrianglePolygon(const CGPoint& P, const CGPoint& Q, const CGPoint& R, double d, CGPointArray& aPoly);
    CRRoofPlane* pBuildPlane(const CGPointArray& aTri, CRRoofSurface* pSurface);
};

