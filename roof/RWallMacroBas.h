// A parametric wall outline: a rectangle, an L, a rectangle with a bay or an
// open U laid out from a start point, a direction and a few dimensions. The
// plane macros read its outline, its dimensions and its wall height to put a
// roof over the walls it stands for.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;

class CRWallMacroBas : public CObject
{
    DECLARE_SERIAL(CRWallMacroBas)
public:
    CRWallMacroBas();
    // The dimensions start as the document's last values of the macro
    // number; without a document the active one gives them.
    CRWallMacroBas(CKapDoc* pDoc, int nMacro, short nParams);
    ~CRWallMacroBas() override;

    // Empties the array, appends the dimension values, returns their count.
    virtual int nGetParams(CArray<double, double>& aValues);
    // Takes the first parameter-count values of the array.
    virtual int nSetParams(const CArray<double, double>& aValues);
    // The outline corners in plan, turned about the start point by the
    // direction; the base has none.
    virtual void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult);
    virtual bool bSecondSideLonger() { return true; }
    // Whether a roof placed on the macro should follow the heights of the
    // walls already standing under its eaves.
    virtual bool bAdjustToWalls() { return true; }
    virtual int nGetKind() { return 0; }

    double dGetAngle() const { return m_dAngle; }
    void vSetAngle(double dAngle) { m_dAngle = dAngle; }
    const CGPoint& GetStartPnt() const { return m_StartPnt; }
    void vSetStartPnt(const CGPoint& p) { m_StartPnt = p; }
    int nGetMacroNumber() const { return m_nMacro; }

    short m_nParams = 0;
    short m_nRefSide = 0;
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

protected:
    // The outline with each corner moved by the reference side's offset
    // along its pair of signs, when the project measures to side 3.
    void vBuildOutline(CKapDoc* pDoc, const int (*aPairs)[2], int nPairs, CGPointArray& aResult);
};

// Rectangle.
class CRWallMacro1 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro1)
public:
    explicit CRWallMacro1(CKapDoc* pDoc = nullptr) : CRWallMacroBas(pDoc, 0, 2) {}
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    int nGetKind() override { return 3; }
};

// L-shaped plan.
class CRWallMacro2 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro2)
public:
    explicit CRWallMacro2(CKapDoc* pDoc = nullptr) : CRWallMacroBas(pDoc, 1, 4) {}
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    // Parameter 3 not below parameter 2, equal within 1 counting as longer.
    bool bSecondSideLonger() override;
    int nGetKind() override { return 5; }
};

// Rectangle with a projecting bay; its outline is the L's.
class CRWallMacro3 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro3)
public:
    explicit CRWallMacro3(CKapDoc* pDoc = nullptr) : CRWallMacroBas(pDoc, 2, 5) {}
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    int nGetKind() override { return 5; }
};

// Open U extending an existing building.
class CRWallMacro4 : public CRWallMacroBas
{
    DECLARE_SERIAL(CRWallMacro4)
public:
    explicit CRWallMacro4(CKapDoc* pDoc = nullptr) : CRWallMacroBas(pDoc, 3, 2) {}
    void vGetOutline(CKapDoc* pDoc, CGPointArray& aResult) override;
    int nGetKind() override { return 4; }
};
