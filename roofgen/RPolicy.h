// The hip-end methods: how the hip trusses under one sloping roof end step
// down behind one another. A method object lives for one question; the
// factory makes the one a truss's stored method number names.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

class CRPolicy
{
public:
    explicit CRPolicy(CKapDoc* pDoc) : m_pDoc(pDoc) {}
    virtual ~CRPolicy() = default;
    CRPolicy(const CRPolicy&) = delete;
    CRPolicy& operator=(const CRPolicy&) = delete;

    virtual int nGetType() const = 0;
    virtual UINT nGetNameID() const = 0;
    CString GetName() const;

protected:
    CKapDoc* m_pDoc;
};

class CRStandardPolicy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    int nGetType() const override { return 0; }
    UINT nGetNameID() const override { return 64223; }
};

class CRStdCenterPolicy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    int nGetType() const override { return 1; }
    UINT nGetNameID() const override { return 64224; }
};

class CRNorHip2Policy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    int nGetType() const override { return 2; }
    UINT nGetNameID() const override { return 64758; }
};

class CRNorHip2bPolicy : public CRNorHip2Policy
{
public:
    using CRNorHip2Policy::CRNorHip2Policy;
    int nGetType() const override { return 3; }
    UINT nGetNameID() const override { return 64933; }
};

class CRFullHeightPolicy : public CRPolicy
{
public:
    using CRPolicy::CRPolicy;
    int nGetType() const override { return 4; }
    UINT nGetNameID() const override { return 65414; }
};

constexpr int nHipPolicyCount = 5;

// Null for a number without a method; the caller deletes the object.
CRPolicy* pCreatePolicy(CKapDoc* pDoc, int nType);
bool bIsStagePolicy(int nType);
bool bIsNorwegianPolicy(int nType);
