// What a truss carries besides its own placement and design values: the
// load transfer it takes part in, the overhang cuts of its ends, its own
// output colour and the few flags the property pages keep for it.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RCutData.h"
#include "printing/RPrintColor.h"

class CArchive;
class CKapDoc;
class CObArray;
class CRTruss;

// The dormer settings of a truss.
struct CRDormerData
{
    int m_bCheek = 0;
    double m_dOverhang = 0.0, m_dSetback = 0.0, m_dSpacing = 0.0;
    int m_nSize[2] = {-1, -1};
    // A file of format 341 carries one more double after the record.
    void Serialize(CArchive& ar);
};

// The wall plate a truss on a steel beam is set on.
struct CRSteelBeamPlate
{
    int m_bActive = 0;
    double m_dHeight = 0.0, m_dWidth = 0.0;
    int m_nReference = 0;
    double m_dAdjust = 0.0;
    void vSerialize(CArchive& ar);
};

// Depth, spacing and the link types of both ends of a rim joist.
struct CRRimJoistData
{
    double m_dDepth = 219.0, m_dSpacing = 600.0;
    int m_nLinkType[2] = {1, 1};
    void Serialize(CArchive& ar);
};

// One price setting of a truss: whether it applies, the profit and which of
// the nine pricing types it is.
struct CRTrussPricingEntry
{
    BYTE m_bActive = 0;
    double m_dValue = 0.0;
    int m_nType = 0;
};

// One load handed over between two trusses: where it bears and which truss
// is on the other side of it.
struct CRTransferData
{
    CGPoint m_Pnt;
    CRTruss* m_pPartner = nullptr;
    int m_nIndex = -1;
};

using CRTransferDataAr = CArray<CRTransferData, const CRTransferData&>;

class CRTrussAuxData
{
public:
    // The truss's own transfer items, the items other trusses pass to it and
    // the items made by hand.
    enum
    {
        nOwnTransfers = 0,
        nReceivedTransfers = 1,
        nManualTransfers = 2,
        nTransferLists = 3
    };

    CRTrussAuxData();
    CRTrussAuxData(const CRTrussAuxData&) = delete;
    CRTrussAuxData& operator=(const CRTrussAuxData&) = delete;

    CRTransferDataAr& GetTransfers(int nList) { return m_aTransfers[nList]; }
    void vClearTransfers();
    // Every truss named by the own and the received transfer items, each once.
    void vGetTransferPartners(CObArray& aPartners) const;
    // A truss that goes takes its transfer items along.
    void vForgetTruss(const CRTruss* pTruss);
    // Per end the cut point where the truss line meets the cut partner's; a
    // truss without the overhang-cut option keeps no partner.
    void vRefreshEndCuts(CKapDoc* pDoc, CRTruss* pTruss);
    // The overhang cuts and the manual cuts of the two ends change places.
    void vSwapEnds();
    bool bHasManualCuts() const { return m_aManualCuts.GetSize() > 0; }

    CRTransferDataAr m_aTransfers[nTransferLists];
    CRPrintColor m_Color;
    BYTE m_bSarking = 0;
    // Supports of the truss that nothing on the layout carries.
    int m_nUnsupportedSupports = 0;
    // Set by the design program when it regenerated the truss.
    int m_nRegen = 0;
    // The overhang cut of each end: switched on, where, and against which truss.
    BYTE m_bCutOff[2] = {};
    CGPoint m_CutPnt[2];
    CRTruss* m_pCutPartner[2] = {};
    short m_nCutPartnerIndex[2] = {-1, -1};
    // The cuts drawn by hand on the plan outline.
    CArray<CRCutData, const CRCutData&> m_aManualCuts;
    // The support points last found along the truss's roof-surface
    // stretches, per selector 0, 1 and 2, in truss coordinates.
    BYTE m_bStretchComputed[3] = {};
    CGPointArray m_aStretchPnts[3];

    // Kept with the truss in the project file.
    // Nine entries, one per pricing type; a format-380 file holds more.
    CArray<CRTrussPricingEntry, const CRTrussPricingEntry&> m_aPricing;
    CRDormerData m_Dormer;
    CRSteelBeamPlate m_SteelBeamPlate;
    CRRimJoistData m_RimJoist;
    // Set by every truss, copied and stored; nothing reads it.
    BYTE m_bStoredFlag = 1;
    // Count, then each entry, as the project file holds them.
    void vSerializePricing(CArchive& ar);
    void vSerializeManualCuts(CArchive& ar);
    // The object of each entry is stored as a reference to its truss.
    void vSerializeManualTransfers(CArchive& ar);
};
