// A parametric wall outline: a rectangle, an L, a rectangle with a bay or an
// open U laid out from a start point, a direction and a few dimensions. The
// plane macros read its outline, its dimensions and its wall height to put a
// roof over the walls it stands for.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"
#include "walls/RWallAr.h"

class CArchive;
class CDC;
class CKapDoc;
class CRDrawContext;
class CRWallType;
class CRWall;

// A stretch of floor or roof the truss macros fill: a line kept with the
// point on the side the area lies (on its left), the object it belongs to,
// and a value (the leaf depth of the wall it came from).
class CRFloorArea : public CGLineRef
{
public:
    CRFloorArea() = default;
    CRFloorArea(const CGLine& line, const CGPoint& ptRef, CObject* pOwner)
        : CGLineRef(line.m_ptStart, line.m_ptEnd, ptRef, pOwner)
    {
    }
    // Both ends moved by the distance towards the reference point.
    void vOffsetLine(double dDist) { vOffsetToward(dDist); }
    // The reference point moved by the distance towards the line.
    void vOffsetRefPnt(double dDist) { vMoveRefToward(dDist); }

    double m_dValue = 0.0;
};
using CRFloorAreaAr = CArray<CRFloorArea, const CRFloorArea&>;

class CRWallMacroBas : public CObject
{
    DECLARE_SERIAL(CRWallMacroBas)
public:
    CRWallMacroBas();
    // The dimensions start as the document's last values of the macro
    // number; without a document the active one gives them.
    CRWallMacroBas(CKapDoc* pDoc, int nMacro, short nParams);
    ~CRWallMacroBas() override;

    // The macro record of the project body: the values of the document's
    // list for the macro number.
    void Serialize(CArchive& ar) override;
    // Lays the shape out from the start point: walls, or lines in a preview.
    virtual void vCreate(const CGPoint& ptStart) { (void)ptStart; }
    // Takes the walls of the last build out of the document and deletes them.
    virtual void vClear();
    virtual bool bCheckParams(const CArray<double, double>& aValues)
    {
        (void)aValues;
        return false;
    }
    // The document's value list of the macro number becomes the dimensions.
    virtual int nStoreParams();
    virtual void vSetDefaultParams(CKapDoc* pDoc) { (void)pDoc; }
    // The two kinds of the grid's value columns.
    virtual void vGetParamTypes(CArray<short, short>& aTypes) { (void)aTypes; }
    virtual bool bIsOpen() { return false; }
    // The wall a roof over the macro projects from.
    virtual void vGetProjectionWall(CObArray& aWalls) { (void)aWalls; }
    virtual void vGetFloorArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas) { (void)pDoc, (void)aAreas; }
    virtual void vGetRoofArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas, const CObArray& aTrussMacros)
    {
        (void)pDoc, (void)aAreas, (void)aTrussMacros;
    }
    virtual bool bHasRemoveOption() { return false; }
    virtual void vSetRemoveOption(bool bOn) { (void)bOn; }
    virtual int nGetRemoveOption() { return 0; }
    // The point moved onto the side the dimensions are measured to.
    virtual CGPoint GetRefPnt(CKapDoc* pDoc, const CGPoint& p, double dAngle);
    virtual bool bWingDeepEnough() { return true; }
    virtual bool bIsBuildingMacro() { return true; }

    // Empties the array, appends the dimension values, returns their count.
    virtual int nGetParams(CArray<double, double>& aValues);
    // Takes the first parameter-count values of the array.
    virtual int nSetParams(const CArray<double, double>& aValues);
    // The outline corners in plan, turned about the start point by the
    // direction; the base has none.
    virtual void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult);
    // The roof macros' name for the wing-depth rule: one rule, one answer.
    bool bSecondSideLonger() { return bWingDeepEnough(); }
    // Whether a roof placed on the macro should follow the heights of the
    // walls already standing under its eaves.
    virtual bool bUseWallHeights() { return true; }
    virtual int nGetKind() { return 0; }

    double dGetAngle() const { return m_dAngle; }
    void vSetAngle(double dAngle) { m_dAngle = dAngle; }
    int nGetMacroNumber() const { return m_nMacro; }
    // The dialog's choice: dimensions, reference side and wall type, which
    // becomes the document's current one.
    void vSetChoice(const CArray<double, double>& aValues, short nRefSide, short nWallType);
    // The shape drawn as a rubber band on the device from the start point.
    void vDrawPreview(CDC* pDC, const CGPoint& ptStart);
    const CRWallAr& GetWalls() const { return m_aWalls; }

    short m_nParams = 0;
    short m_nRefSide = 0;
    // The dialog's picture of the shape.
    int m_nPictureId = 0;
    CArray<double, double> m_aValues;
    double m_dAngle = 0.0;
    short m_nWallType = 0;
    CGPoint m_StartPnt;
    // The corners the last layout walked, not yet turned by the direction.
    CGPointArray m_aOutlinePnts;
    int m_nMacro = 0;
    CKapDoc* m_pDoc = nullptr;
    // Upper height of the walls the macro makes.
    double m_dWallHeight = 0.0;
    CGPoint m_StepOffset;
    CGPoint m_LastPnt;
    int m_bPreview = 0;
    CRDrawContext* m_pPreviewContext = nullptr;
    int m_bFirstPnt = 0;
    CGPointArray m_aWallPnts;
    short m_nMade = 0;
    short m_nMadeValue = 1;
    CRWallAr m_aWalls;

protected:
    // The outline walk: the step offset becomes a wall point or an outline point.
    void vBeginWalk(const CGPoint& ptStart);
    void vAddPnt();
    void vAddOutlinePnt();
    void vStep(double x, double y, bool bOutline, bool bWall);
    void vMakeWalls();
    void vFinishClosed();
    void vFinishAttached();
    // The wall type the macro's index names, or null.
    CRWallType* pGetWallType(CKapDoc* pDoc) const;
    // Both area operations share the outline measured to side 3.
    bool bGetAreaOutline(CKapDoc* pDoc, CGPointArray& aOutline, INT_PTR nNeeded);
    // The outline with each corner moved by the reference side's offset
    // along its pair of signs, when the project measures to side 3.
    void vBuildOutline(CKapDoc* pDoc, const int (*aPairs)[2], int nPairs, CGPointArray& aResult);
};

// Rectangle.
class CRWallMacro1 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro1)
public:
    explicit CRWallMacro1(CKapDoc* pDoc = nullptr);
    void vCreate(const CGPoint& ptStart) override;
    bool bCheckParams(const CArray<double, double>& aValues) override;
    void vSetDefaultParams(CKapDoc* pDoc) override;
    void vGetParamTypes(CArray<short, short>& aTypes) override;
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    void vGetFloorArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas) override;
    void vGetRoofArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas, const CObArray& aTrussMacros) override;
    int nGetKind() override { return 3; }
};

// L-shaped plan.
class CRWallMacro2 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro2)
public:
    explicit CRWallMacro2(CKapDoc* pDoc = nullptr);
    void vCreate(const CGPoint& ptStart) override;
    bool bCheckParams(const CArray<double, double>& aValues) override;
    void vSetDefaultParams(CKapDoc* pDoc) override;
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    void vGetRoofArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas, const CObArray& aTrussMacros) override;
    // Parameter 3 not below parameter 2, equal within 1 counting as longer.
    bool bWingDeepEnough() override;
    int nGetKind() override { return 5; }
};

// Rectangle with a projecting bay; its outline is the L's.
class CRWallMacro3 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro3)
public:
    explicit CRWallMacro3(CKapDoc* pDoc = nullptr);
    // Old files kept the bay's dimensions in another order.
    void Serialize(CArchive& ar) override;
    void vCreate(const CGPoint& ptStart) override;
    bool bCheckParams(const CArray<double, double>&) override { return true; }
    void vSetDefaultParams(CKapDoc* pDoc) override;
    void vGetParamTypes(CArray<short, short>& aTypes) override;
    void vGetProjectionWall(CObArray& aWalls) override;
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    int nGetKind() override { return 5; }
};

// Open U extending an existing building.
class CRWallMacro4 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro4)
public:
    explicit CRWallMacro4(CKapDoc* pDoc = nullptr);
    void vCreate(const CGPoint& ptStart) override;
    bool bCheckParams(const CArray<double, double>& aValues) override;
    void vSetDefaultParams(CKapDoc* pDoc) override;
    void vGetParamTypes(CArray<short, short>& aTypes) override;
    bool bIsOpen() override { return true; }
    void vGetProjectionWall(CObArray& aWalls) override;
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    void vGetRoofArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas, const CObArray& aTrussMacros) override;
    bool bHasRemoveOption() override { return true; }
    void vSetRemoveOption(bool bOn) override;
    int nGetRemoveOption() override;
    CGPoint GetRefPnt(CKapDoc* pDoc, const CGPoint& p, double dAngle) override;
    // The existing wall between the U's two legs goes, its outer parts stay.
    void vRemoveWallBetween();
    int nGetKind() override { return 4; }
    // Taking the U's walls away also gives back the wall it cut.
    void vClear() override;

private:
    void vRestoreWallBetween();
    // The wall the removal cut, as it was, and the copy it made of its far part.
    CRWall* m_pCutWall = nullptr;
    CRWall* m_pCutCopy = nullptr;
    CRWall* m_pCutEndPartner = nullptr;
    CGPoint m_ptCutStart, m_ptCutEnd;
    bool m_bCutEndOnSide = false;
    short m_nPartnerEnd = 0;
};
