// The hip-end methods: how the hip trusses under one sloping roof end step
// down behind one another. A method object lives for one question; the
// factory makes the one a truss's stored method number names.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;
class CObArray;
class CObject;
class CRTruss;
class CRTrussAr;

class CRPolicy
{
public:
    explicit CRPolicy(CKapDoc* pDoc) : m_pDoc(pDoc) {}
    virtual ~CRPolicy() = default;
    CRPolicy(const CRPolicy&) = delete;
    CRPolicy& operator=(const CRPolicy&) = delete;

    // The descriptor text the design file carries as "HipType".
    virtual CString GetTrussCode(CRTruss* pTruss);
    virtual double dGetTrussHeight(CRTruss* pTruss) = 0;
    virtual double dGetRefSpan(CRTruss* pTruss);
    virtual int nGetType() const = 0;
    virtual int nGetStepCount(CRTruss* pTruss);
    virtual CString GetExtraCode(CRTruss* pTruss, const CRTrussAr& aTrusses);
    // The truss whose design a hip truss shares.
    virtual CRTruss* pGetNeighbourTruss(const CRTrussAr& aTrusses, CRTruss* pTruss);
    virtual UINT nGetNameID() const = 0;
    CString GetName() const;

    CString FormatHipCode(int nCode, CRTruss* pTruss);
    static int nAdjustCode(int nCode, CRTruss* pTruss);
    bool bIsHipCornerOnFlat(CRTruss* pTruss);
    CRTruss* pGetNearestMainTruss(const CRTrussAr& aTrusses, CRTruss* pTruss);

protected:
    // The height shared by the stepped methods over the given reference search.
    double dGetSteppedHeight(CRTruss* pTruss, double dBase, CRTruss* pReference);
    CKapDoc* m_pDoc;
};

class CRStandardPolicy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    double dGetTrussHeight(CRTruss* pTruss) override;
    int nGetType() const override { return 0; }
    UINT nGetNameID() const override { return 64223; }
};

class CRStdCenterPolicy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    CString GetTrussCode(CRTruss* pTruss) override;
    double dGetTrussHeight(CRTruss* pTruss) override;
    int nGetType() const override { return 1; }
    int nGetStepCount(CRTruss* pTruss) override;
    CRTruss* pGetNeighbourTruss(const CRTrussAr& aTrusses, CRTruss* pTruss) override;
    UINT nGetNameID() const override { return 64224; }
};

class CRNorHip2Policy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    double dGetTrussHeight(CRTruss* pTruss) override;
    int nGetType() const override { return 2; }
    int nGetStepCount(CRTruss*) override { return 3; }
    CString GetExtraCode(CRTruss* pTruss, const CRTrussAr& aTrusses) override;
    UINT nGetNameID() const override { return 64758; }
    virtual CString GetSecondCode() { return "1"; }
};

class CRNorHip2bPolicy : public CRNorHip2Policy
{
public:
    using CRNorHip2Policy::CRNorHip2Policy;
    int nGetType() const override { return 3; }
    UINT nGetNameID() const override { return 64933; }
    CString GetSecondCode() override { return "2"; }
};

class CRFullHeightPolicy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    CString GetTrussCode(CRTruss* pTruss) override;
    double dGetTrussHeight(CRTruss* pTruss) override;
    int nGetType() const override { return 4; }
    UINT nGetNameID() const override { return 65414; }
};

constexpr int nHipPolicyCount = 5;

// Null for a number without a method; the caller deletes the object.
CRPolicy* pCreatePolicy(CKapDoc* pDoc, int nType);
bool bIsStagePolicy(int nType);
bool bIsNorwegianPolicy(int nType);

// The hip trusses standing behind one another in the truss's hip-end surface.
void vCollectHipSet(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTruss* pTruss, CRTrussAr& aSet);
bool bCountsAsStep(CKapDoc* pDoc, CRTruss* pTruss);
bool bLiesAlongRoofEdge(CKapDoc* pDoc, CRTruss* pTruss);
double dGetMaxSurfaceHeightOnLine(CRTruss* pTruss, const CObject* pSurface);
CRTruss* pGetSteppedHipTruss(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTruss* pTruss);
CRTruss* pGetLowestHipTruss(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTruss* pTruss);
double dGetLevelDifference(CKapDoc* pDoc, CRTruss* pA, CRTruss* pB);
CRTruss* pGetHipMonoReference(const CRTrussAr& aTrusses, CRTruss* pTruss);
bool bSameSupportOffsets(CRTruss* pA, CRTruss* pB);
// The descriptor texts of every hip truss under each method, for checking.
void vCheckPolicyCodes(CKapDoc* pDoc, int nType);
void vRunPolicyCheck(int nOperation, CKapDoc* pDoc);
