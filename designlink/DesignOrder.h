// The order in which the truss design program must design a set of
// trusses: carried trusses before their carriers, as the project's load
// transfer says, with the trusses it must analyse first only for their loads.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

#include <vector>

class CKapDoc;
class CObArray;
class CRLoadTransTree;
class CRTruss;
class CStringArray;

using CRLoadTransForest = CGCArray<CRLoadTransTree>;

// Which text stands for a node or a truss while trees are pruned.
class CRTrussmarkGetter
{
public:
    virtual ~CRTrussmarkGetter() = default;
    virtual CString strGetNodeKey(const CRLoadTransTree* pNode) const = 0;
    virtual CString strGetTrussKey(const CRTruss* pTruss) const = 0;
};

// Trusses of one mark count as one.
class CRLittraGetter : public CRTrussmarkGetter
{
public:
    CString strGetNodeKey(const CRLoadTransTree* pNode) const override;
    CString strGetTrussKey(const CRTruss* pTruss) const override;
};

// Each design file counts on its own.
class CRVariantGetter : public CRTrussmarkGetter
{
public:
    CString strGetNodeKey(const CRLoadTransTree* pNode) const override;
    CString strGetTrussKey(const CRTruss* pTruss) const override;
};

// Takes the trees of a forest apart from their leaves up.
class CRLoadTransAnalyser
{
public:
    explicit CRLoadTransAnalyser(const CRTrussmarkGetter& getter) : m_Getter(getter) {}

    // Appends the trusses that carry nothing any more and removes them from
    // the forest; a loop is broken at its first leaf, whose truss is taken
    // only with bTakeLoop. False when nothing was removed.
    bool bTakeReady(CRLoadTransForest& aForest, bool bTakeLoop, CObArray& aOut) const;
    bool bRemoveLeaves(const CString& strKey, CRLoadTransForest& aForest) const;
    void vKeepLastPerKey(CObArray& aTrusses) const;
    // The design names of the trusses on load-transfer loops, in the order
    // the design program has to analyse them.
    void vAnalyseLoops(CKapDoc* pDoc, CRLoadTransForest& aForest, CStringArray& aNames) const;

private:
    const CRTrussmarkGetter& m_Getter;
};

// One tree per truss, grown over the project's trusses.
void vBuildLoadTransForest(CKapDoc* pDoc, const CObArray& aTrusses, CRLoadTransForest& aForest);
// Whether the design program confirmed the loads the truss passes on.
bool bLoadTransferConfirmed(CKapDoc* pDoc, const CRTruss* pTruss);

// The design names to design, in order (emptied first), and appended the
// names the design program must analyse first for their loads.
void vGetDesignOrder(CKapDoc* pDoc, const CObArray& aTrusses, CStringArray& aOrder, CStringArray& aAnalysis);
void vGetAnalysisNames(CKapDoc* pDoc, const CObArray& aTrusses, CStringArray& aNames);
// Per truss the batch it can be designed in and whether it carries nothing;
// the number of batches.
int vGetDesignBatches(CKapDoc* pDoc, const CObArray& aTrusses, CArray<int, int>& aBatch,
                      CArray<int, int>& aIndependent);
// Loose-timber trimmers that a metal-web joist reaches through load transfer.
bool bCarriesMetalWebJoist(CKapDoc* pDoc, CRTruss* pTruss);

// A text with a value, sorted by falling value.
struct CRDesignValue
{
    CString strText;
    double dValue = 0.0;
};
using CRDesignValueAr = std::vector<CRDesignValue>;

// The first equal element, or -1.
int nFindShort(const CArray<short, short>& aValues, short nValue);
// By falling value; a pair only moves forward past a strictly smaller value.
void vSortByValueDesc(CRDesignValueAr& aValues);
