// The design values that the trusses of one mark share: after loading each
// truss takes them from the mark's stored design record.
#include "truss/Truss.h"

#include "app/KapDoc.h"

void CRTruss::vCopyDesignSettingsFrom(const CRTruss* s)
{
    // Copying a truss onto itself would gain nothing, and without a source there is nothing to
    // read; in both cases the truss stays as it was.
    if (s == nullptr || s == this)
        return;
    // The false keeps vSetWidth from calling vResetDesignState, so taking over another width does
    // not by itself throw away a finished design.
    vSetWidth(s->m_dWidth, false);
    vSetTypeIndex(s->nGetTypeIndex());
    // Both bounds are included, so the text fields of kinds 15 to 21 are taken over, seven in all.
    for (int nKind = 15; nKind <= 21; ++nKind)
        vSetTextField(nKind, s->GetTextField(nKind));
    m_nSetting14 = s->m_nSetting14;
    // The four records are assigned whole instead of item by item. The item setters such as
    // vSetDeadLoad refuse items the truss does not hold yet, and reset the design on a change.
    m_DeadLoad = s->m_DeadLoad;
    m_LiveLoad = s->m_LiveLoad;
    m_Bracing = s->m_Bracing;
    m_Dimensions = s->m_Dimensions;
    m_bTransferChamfer = s->m_bTransferChamfer;
    m_bDesignCaseAuto = s->m_bDesignCaseAuto;
    m_nSystemFamily = s->m_nSystemFamily;
    m_dSysSpan = s->m_dSysSpan;
    m_dSysPitchL = s->m_dSysPitchL;
    m_dSysPitchR = s->m_dSysPitchR;
    m_dSysOverhangL = s->m_dSysOverhangL;
    m_dSysOverhangR = s->m_dSysOverhangR;
    m_dSysCantL = s->m_dSysCantL;
    m_dSysCantR = s->m_dSysCantR;
    m_dEndLength[0] = s->m_dEndLength[0];
    m_dEndLength[1] = s->m_dEndLength[1];
    m_dSysHornL = s->m_dSysHornL;
    m_dSysHornR = s->m_dSysHornR;
    m_dSysReturnSpan = s->m_dSysReturnSpan;
    // The setting is read from the active document, as neither truss is asked for one. With no
    // document open the quantity is copied too.
    CKapDoc* pDoc = pGetActiveDoc();
    // With quantities per mark the mark keeps one count, not each truss.
    if (pDoc == nullptr || pDoc->nGetCommonInt(254) == 0)
    {
        m_bTypeNoActive = s->m_bTypeNoActive;
        // The cast is needed because nGetQuantity is not a const method, while the source is
        // handed in as const.
        m_nQuantity = const_cast<CRTruss*>(s)->nGetQuantity(false, 0);
    }
    m_dSysHeelHeightL = s->m_dSysHeelHeightL;
    m_dSysHeelHeightR = s->m_dSysHeelHeightR;
    m_dSysSupWidthL = s->m_dSysSupWidthL;
    m_dSysSupWidthR = s->m_dSysSupWidthR;
    for (short i = 0; i < 2; ++i)
    {
        // The option goes through its setter, as the spacing does below; the other four values of
        // each index are assigned directly.
        vSetEndOption(i, s->m_bEndOption[i]);
        m_nDormerType[i] = s->m_nDormerType[i];
        m_nEndType[i] = s->m_nEndType[i];
        m_bEndFlag[i] = s->m_bEndFlag[i];
        m_nWebStrengthening[i] = s->m_nWebStrengthening[i];
    }
    vSetSpacing(s->m_dSpacing);
    m_nJoistWebType = s->m_nJoistWebType;
    m_bAutoLadderCount = s->m_bAutoLadderCount;
    m_nSpanLimitSB = s->m_nSpanLimitSB;
    m_nSpanLimitTwoSB = s->m_nSpanLimitTwoSB;
    m_bGirderFixing = s->m_bGirderFixing;
    m_bSingleChaseVertical = s->m_bSingleChaseVertical;
    m_bUseLMWebs = s->m_bUseLMWebs;
    m_bBottomToTopWebbing = s->m_bBottomToTopWebbing;
    m_bAlternateWeb = s->m_bAlternateWeb;
    m_nInternalSupportType = s->m_nInternalSupportType;
    m_nAddThinWebs = s->m_nAddThinWebs;
    m_nHornDistance = s->m_nHornDistance;
    m_dBCInset = s->m_dBCInset;
    m_nAtticHat = s->m_nAtticHat;
}
