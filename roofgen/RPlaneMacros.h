// The fifteen roof shapes of the plane macro catalogue: family 1 over a
// rectangle, family 2 over an L, family 3 a main roof with a wing, family 5 a
// roof running back into an existing roof, family 6 the dormers.
#pragma once

#include "roofgen/RPlaneMacroBas.h"

// Family 1 -------------------------------------------------------------------

class CRPlaneMacro1 : public CRPlaneMacroBas
{
    // MFC creates the object without arguments when it loads an archive, so the parameters of the
    // public constructors need their defaults.
    DECLARE_SERIAL(CRPlaneMacro1)
public:
    // The default index differs by family: 0 here, 2 in CRPlaneMacro2, 4 in CRPlaneMacro3 and 6 in
    // CRPlaneMacro5.
    explicit CRPlaneMacro1(CKapDoc* pDoc = nullptr, int nIndex = 0) : CRPlaneMacroBas(pDoc, nIndex) {}
    bool bAcceptsObject(CObject* pObject) override;

protected:
    // The eave rectangle with the pairs given.
    void vBuildRectRoof(std::initializer_list<UINT> aEdges, std::initializer_list<UINT> aDims);
};

class CRPlaneMacro1A : public CRPlaneMacro1
{
    DECLARE_SERIAL(CRPlaneMacro1A)
public:
    explicit CRPlaneMacro1A(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    // The number does not identify a shape: 3 is also returned by 6B and 6C, and 5 by 1B, 2A, 3A
    // and 5B, so a test on it cannot tell these classes apart.
    int nGetKind() override { return 3; }
};

class CRPlaneMacro1B : public CRPlaneMacro1
{
    DECLARE_SERIAL(CRPlaneMacro1B)
public:
    explicit CRPlaneMacro1B(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    // 1C inherits this list but has its own vRunRoleMacro, so a role added here has to be handled
    // in both classes.
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 5; }
    int nGetLabelID(int nRole) override;

protected:
    // Has no default arguments, so a call with one argument still goes to the public constructor.
    // It lets a derived class such as 1C hand its own index past 1B to the family base.
    CRPlaneMacro1B(CKapDoc* pDoc, int nIndex) : CRPlaneMacro1(pDoc, nIndex) {}
};

// Takes roles, labels and the kind 5 from 1B and replaces the outline, the finishing and saving
// steps and the role hand-over. A change to the inherited methods of 1B reaches this shape too.
class CRPlaneMacro1C : public CRPlaneMacro1B
{
    DECLARE_SERIAL(CRPlaneMacro1C)
public:
    explicit CRPlaneMacro1C(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vFinishRoof() override;
    void vSaveDimensions() override;
    void vRunRoleMacro(int nRole, int nArg) override;
    bool bHasOptions() override { return true; }
    bool bHasGableWall() override { return true; }
    // 1C alone among the shapes declared here overrides this; 2C, 3C, 5C, 6B and 6C also answer
    // true to bHasOptions but inherit the base's handling. aStates is a non-const reference, so
    // changes to it reach the caller.
    void vSetOptions(int nKey, int nFlag, CArray<int, int>& aStates) override;
    void vSetHipHeights(double x);
};

// Family 2 -------------------------------------------------------------------

class CRPlaneMacro2 : public CRPlaneMacroBas
{
    DECLARE_SERIAL(CRPlaneMacro2)
public:
    explicit CRPlaneMacro2(CKapDoc* pDoc = nullptr, int nIndex = 2) : CRPlaneMacroBas(pDoc, nIndex) {}
    bool bAcceptsObject(CObject* pObject) override;

protected:
    // An initializer_list only views an array that lives until the call ends, so the edge and
    // dimension numbers must be copied if they are needed later.
    void vBuildLRoof(std::initializer_list<UINT> aEdges, std::initializer_list<UINT> aDims);
    // The tests the roles of 2A and 2B make on the wall macro and the list
    // of truss macros the caller works on.
    bool bSecondSideLonger() const;
};

class CRPlaneMacro2A : public CRPlaneMacro2
{
    DECLARE_SERIAL(CRPlaneMacro2A)
public:
    explicit CRPlaneMacro2A(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 5; }
    int nGetLabelID(int nRole) override;
    // 2A and 2B each bring their own mapping from role to surface, and 2C uses the one of 2B;
    // families 1 and 3 leave the lookup to CRPlaneMacroBas.
    CRRoofSurface* pGetSurface(int nRole) override;
};

class CRPlaneMacro2B : public CRPlaneMacro2
{
    DECLARE_SERIAL(CRPlaneMacro2B)
public:
    explicit CRPlaneMacro2B(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 7; }
    int nGetLabelID(int nRole) override;
    CRRoofSurface* pGetSurface(int nRole) override;

protected:
    CRPlaneMacro2B(CKapDoc* pDoc, int nIndex) : CRPlaneMacro2(pDoc, nIndex) {}
};

class CRPlaneMacro2C : public CRPlaneMacro2B
{
    DECLARE_SERIAL(CRPlaneMacro2C)
public:
    explicit CRPlaneMacro2C(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vFinishRoof() override;
    void vSaveDimensions() override;
    void vRunRoleMacro(int nRole, int nArg) override;
    bool bHasOptions() override { return true; }
    bool bHasGableWall() override { return true; }
    void vSetHipHeights(double x);
};

// Family 3 -------------------------------------------------------------------

class CRPlaneMacro3 : public CRPlaneMacroBas
{
    DECLARE_SERIAL(CRPlaneMacro3)
public:
    explicit CRPlaneMacro3(CKapDoc* pDoc = nullptr, int nIndex = 4);
    bool bAcceptsObject(CObject* pObject) override;

protected:
    // Main roof and wing each bring their own pair of lists. All four have the same type, so a
    // swapped pair still compiles.
    void vBuildWingRoof(std::initializer_list<UINT> aMainEdges, std::initializer_list<UINT> aMainDims,
                        std::initializer_list<UINT> aWingEdges, std::initializer_list<UINT> aWingDims);
};

class CRPlaneMacro3A : public CRPlaneMacro3
{
    DECLARE_SERIAL(CRPlaneMacro3A)
public:
    explicit CRPlaneMacro3A(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 5; }
    int nGetLabelID(int nRole) override;
};

class CRPlaneMacro3B : public CRPlaneMacro3
{
    DECLARE_SERIAL(CRPlaneMacro3B)
public:
    explicit CRPlaneMacro3B(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 8; }
    int nGetLabelID(int nRole) override;
    // The wing end hip cannot reach the wing ridge within the wing.
    bool bWingHipTooLong();

protected:
    CRPlaneMacro3B(CKapDoc* pDoc, int nIndex) : CRPlaneMacro3(pDoc, nIndex) {}
};

// Inherits the role list, labels, kind 8 and bWingHipTooLong from 3B but has its own
// vRunRoleMacro, which must therefore know the same roles.
class CRPlaneMacro3C : public CRPlaneMacro3B
{
    DECLARE_SERIAL(CRPlaneMacro3C)
public:
    explicit CRPlaneMacro3C(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vFinishRoof() override;
    void vSaveDimensions() override;
    void vRunRoleMacro(int nRole, int nArg) override;
    bool bHasOptions() override { return true; }
    bool bHasGableWall() override { return true; }
    void vSetHipHeights(double x);

private:
    CUIntArray m_aUnused;
};

// Family 5 -------------------------------------------------------------------

class CRPlaneMacro5 : public CRPlaneMacroBas
{
    DECLARE_SERIAL(CRPlaneMacro5)
public:
    explicit CRPlaneMacro5(CKapDoc* pDoc = nullptr, int nIndex = 6) : CRPlaneMacroBas(pDoc, nIndex) {}
    bool bAcceptsObject(CObject* pObject) override;
    bool bOnExistingRoof() override { return true; }
    // Appends role 100 without clearing the array, so roles already collected stay; two calls on
    // the same array leave it in twice.
    void vGetExtraRoles(CWordArray& aRoles) override { aRoles.Add(100); }
    CRRoofSurface* pGetSurface(int nRole) override;

protected:
    void vBuildAttachedRoof(std::initializer_list<UINT> aEdges, std::initializer_list<UINT> aDims);
    // How far the walls under the new eave lie below the macro's wall height.
    double dGetWallHeightOffset(const CGPointArray& aPoly);
};

class CRPlaneMacro5A : public CRPlaneMacro5
{
    DECLARE_SERIAL(CRPlaneMacro5A)
public:
    explicit CRPlaneMacro5A(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 4; }
};

class CRPlaneMacro5B : public CRPlaneMacro5
{
    DECLARE_SERIAL(CRPlaneMacro5B)
public:
    explicit CRPlaneMacro5B(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vGetSurfaceRoles(CObject* pContext, CWordArray& aRoles) override;
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 5; }
    // The front hip cannot reach the ridge within the roof's depth.
    bool bFrontHipTooLong();

protected:
    CRPlaneMacro5B(CKapDoc* pDoc, int nIndex) : CRPlaneMacro5(pDoc, nIndex) {}
};

// Unlike 1C, 2C and 3C it has no vRunRoleMacro of its own: the hand-over in 5B serves both shapes,
// and editing it changes both.
class CRPlaneMacro5C : public CRPlaneMacro5B
{
    DECLARE_SERIAL(CRPlaneMacro5C)
public:
    explicit CRPlaneMacro5C(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vFinishRoof() override;
    void vSaveDimensions() override;
    bool bHasOptions() override { return true; }
    bool bHasGableWall() override { return true; }
};

// Family 6 -------------------------------------------------------------------

class CRPlaneMacro6A : public CRPlaneMacroBas
{
    DECLARE_SERIAL(CRPlaneMacro6A)
public:
    // This class is a shape in its own right as well as the base of 6B and 6C, so changes to its
    // inherited methods must suit all three.
    explicit CRPlaneMacro6A(CKapDoc* pDoc = nullptr);
    bool bAcceptsObject(CObject* pObject) override;
    void vBuildOutline() override;
    bool bOnExistingRoof() override { return true; }
    // 6B and 6C inherit this; a shape changes the angle by overriding dGetFrontSlope, not by
    // replacing this method.
    void vSetTopHeight(double z) override;

protected:
    CRPlaneMacro6A(CKapDoc* pDoc, int nIndex) : CRPlaneMacroBas(pDoc, nIndex) {}
    void vBuildDormerPolygon(CGPointArray& aPoly);
    // Every surface moved so that the first passes 800 above the highest
    // roof at its base point 1; nothing when no roof lies there.
    void vLiftAboveRoof();
    // The angle the top-height shift is scaled against.
    virtual double dGetFrontSlope(CRRoofSurface* pFront);
    // Cheeks falling from the eave height to the roof below over widths C.
    void vSlopeCheeks(const CGPoint& p, int iFirstCheek, int iWidth1, int iWidth2);
};

class CRPlaneMacro6B : public CRPlaneMacro6A
{
    DECLARE_SERIAL(CRPlaneMacro6B)
public:
    explicit CRPlaneMacro6B(CKapDoc* pDoc = nullptr);
    // Only 6B overrides Serialize here. An archive is read back in the order it was written, so
    // loading and storing must take the same fields in the same order, and a changed order can
    // make saved documents unreadable.
    void Serialize(CArchive& ar) override;
    void vBuildOutline() override;
    void vFinishRoof() override;
    void vSaveDimensions() override;
    void vResetDimensions(CKapDoc* pDoc) override;
    bool bValidDimensions(const CArray<double, double>& aDims) override;
    bool bIsPitchColumn(int nColumn, int nFlag) override;
    // 6B does not override vGetSurfaceRoles, so its role 0 enters through this list, and its
    // vRunRoleMacro is the place to handle it.
    void vGetExtraRoles(CWordArray& aRoles) override { aRoles.Add(0); }
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 3; }
    bool bHasOptions() override { return true; }
    // Reads the outline and fills the two arrays the caller supplies; 6C's method of the same name
    // works from a line instead, and neither overrides the other.
    void vBuildCheeks(const CGPointArray& aPoly, CGPointArray& aLeft, CGPointArray& aRight);
};

class CRPlaneMacro6C : public CRPlaneMacro6A
{
    DECLARE_SERIAL(CRPlaneMacro6C)
public:
    explicit CRPlaneMacro6C(CKapDoc* pDoc = nullptr);
    void vBuildOutline() override;
    void vFinishRoof() override;
    void vSaveDimensions() override;
    void vResetDimensions(CKapDoc* pDoc) override;
    bool bValidDimensions(const CArray<double, double>& aDims) override;
    bool bIsPitchColumn(int nColumn, int nFlag) override;
    void vGetExtraRoles(CWordArray& aRoles) override { aRoles.Add(0); }
    void vRunRoleMacro(int nRole, int nArg) override;
    int nGetKind() override { return 3; }
    bool bHasOptions() override { return true; }
    bool bHidePickMarker(int i) override { return i == 1; }
    CGLine GetDormerLine();
    void vBuildCheeks(const CGLine& line, CGPointArray& aFirst, CGPointArray& aSecond);

protected:
    // Code inherited from 6A reaches this through the virtual call, which lets 6C use its own
    // angle.
    double dGetFrontSlope(CRRoofSurface* pFront) override;
};
