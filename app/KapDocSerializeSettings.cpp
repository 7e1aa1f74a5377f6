// The project settings section, which project files and templates share:
// the design code, wall types, modes of the first window, the common
// settings and the project's default records, each gated by the format.
#include "app/KapDoc.h"
#include "floor/RCassette.h"
#include "trussprops/RPricing.h"
#include "views/CassettePaperSpaceSettings.h"
#include "bracing/RBattenData.h"
#include "bracing/RBraceSettings.h"
#include "app/KapDocSerializeSupport.h"
#include "app/KapMDIChildFrame.h"
#include "app/RProjectData.h"

#include "core/R3DDrawingObject.h"
#include "drawing/RModuleLineSettings.h"
#include "drawing/RPickMode.h"
#include "drawing/RPolygon.h"
#include "drawing/RSectionSettings.h"
#include "drawing/RShowMode.h"
#include "drawing/RSnapMode.h"
#include "drawing/RUserLineType.h"
#include "floor/RInfillSection.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RTrussAuxData.h"
#include "loads/RUnit.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxFrame.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "project/RLayoutGrid.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussdata/RLiveLoad.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "walls/RWallType.h"

#include <initializer_list>

namespace kvdocsettings
{
// Null both when the document has no window and when its first window sits in another kind of
// frame; the caller hands that null on as it is.
CKapMDIChildFrame* pFirstFrame(const CKapDoc& doc)
{
    CKapView* pView = kvdocfile::pFirstView(doc);
    return pView != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pView->GetParentFrame()) : nullptr;
}

// The colour travels as a signed 32-bit number and is cast back on reading, so its top bit
// survives: 0xFFFFFFFF is stored as -1 and comes back as 0xFFFFFFFF.
void vSerializeColor(CArchive& ar, COLORREF& cr)
{
    if (ar.IsStoring())
        ar << (int)cr;
    else
    {
        int n = 0;
        ar >> n;
        cr = (COLORREF)n;
    }
}

} // namespace kvdocsettings

// Writing and reading share this one path, so the order of the statements is the layout of the
// file. Each gate asks m_nFormatVersion, which must be set before the call. Moving a record, or
// adding one without a gate, shifts whatever follows it in files already written.
void CKapDoc::vSerializeProjectSettings(CArchive& ar, bool bDesignCodeOnly)
{
    try
    {
        const int nFormat = m_nFormatVersion;
        const bool bStoring = ar.IsStoring();
        // From format 183 the design code leads the section, so the records after it can depend on
        // it.
        if (nFormat >= 183)
        {
            if (bStoring)
                ar << eDesignCode;
            else
                ar >> eDesignCode;
        }
        // For a format below 183 nothing has been read at this point, and eDesignCode still holds
        // what the document had before.
        if (bDesignCodeOnly)
            return;

        // The nulls go in both directions, before the template code handles the current wall type
        // as an index, so writer and reader count positions in a list without gaps.
        m_pWallTypes->Serialize(ar);
        vRemoveNulls(*m_pWallTypes);
        m_pickMode.Serialize(ar);
        m_snapMode.Serialize(ar);

        CKapView* pView = kvdocfile::pFirstView(*this);
        {
            // Without a window a default mode is written, or takes in the stored one on reading.
            // The record is passed either way, so the next one starts at the right place.
            CRShowMode defaultMode;
            (pView != nullptr ? pView->showMode : defaultMode).Serialize(ar);
        }
        if (nFormat >= 324)
            CKapChildFrame::vSerializeLayer(kvdocsettings::pFirstFrame(*this), ar);

        pGetFormats()->Serialize(ar);
        m_common.Serialize(ar);
        // This comes before the print record, so on storing that record already sees the frame
        // file of the common settings. An empty text leaves the print settings' own name alone.
        if (!m_common.strGetText(24).IsEmpty())
            m_pProjectData->m_print.strFrameFile = m_common.strGetText(24);
        vSerializeMacroRecords(ar);

        m_pProjectData->m_print.Serialize(ar);
        m_DeadLoad.Serialize(ar);
        pGetLiveLoad()->Serialize(ar);
        if (nFormat >= 118)
        {
            m_Bracing.Serialize(ar);
            pGetDimensions()->Serialize(ar);
        }
        // The older place of the design code. The range stops just short of 183, so a file gives
        // the code once: format 150 here, format 183 at the top. The records above are then read
        // with the code the document already had.
        if (nFormat >= 126 && nFormat <= 182)
        {
            if (bStoring)
                ar << eDesignCode;
            else
                ar >> eDesignCode;
        }
        // Files before the timber sizes carried their own depths for the
        // chord ids; those depths depend on the design code.
        if (nFormat < 183)
            pGetDimensions()->vFixOldDepths(this);
        // A file older than format 137 has no unit at this place and gets 1000.
        if (bStoring)
            ar << m_nDisplayUnit;
        else if (nFormat >= 137)
            ar >> m_nDisplayUnit;
        else
            m_nDisplayUnit = 1000;
        if (nFormat >= 138)
        {
            m_aQuoTrusses.Serialize(ar);
            m_aQuoRoofs.Serialize(ar);
        }
        if (nFormat >= 152)
            m_pUnit->Serialize(ar);
        // Only the British code's calculator keeps its inputs in the file;
        // the others live in the common settings alone.
        if (nFormat >= 156 && eDesignCode == 3)
            pGetWindInput()->Serialize(ar);
        if (nFormat >= 158)
            m_layers.Serialize(ar);
        // Older projects' settings are brought up to date once the layers
        // they refer to are in.
        pGetFormats()->vAfterLoad(ar);
        m_common.vUpgrade(ar);
        if (nFormat >= 199)
            pGetBraceSettings()->Serialize(ar);
        m_pLineTypes->Serialize(ar);
        if (nFormat >= 254)
        {
            // Only format 380 keeps the project's floor-truss defaults, in
            // the pricing block; every other format leaves them at theirs.
            CRPricingLegacyRecord floorDefaults;
            const bool bFloorInPricing = nFormat == CRPricingDefaults::nLegacyFormat;
            // The block must not keep the record once it has gone, a broken
            // file included.
            struct CTargetReset
            {
                CRPricingDefaults* p;
                // The record is declared before this guard and so is destroyed after it: the
                // pointer is cleared while the record still exists, on a normal end and on an
                // exception alike.
                ~CTargetReset() { p->m_pLegacy = nullptr; }
            } reset {m_pPricing};
            // The record is filled before loading too, so a value that the block does not set goes
            // back to the defaults as it was.
            if (bFloorInPricing)
            {
                vFloorTrussToLegacy(*pGetFloorTrussDefaults(), floorDefaults);
                m_pPricing->m_pLegacy = &floorDefaults;
            }
            m_pPricing->Serialize(ar);
            if (bFloorInPricing && !bStoring)
                vFloorTrussFromLegacy(floorDefaults, *pGetFloorTrussDefaults());
        }
        if (nFormat >= 263)
            m_pProjectData->m_pDocAsDetail->Serialize(ar);
        // Older projects have a single distance in the common settings, which serves for both
        // directions of the grid.
        if (nFormat >= 264)
            m_layoutGrid.Serialize(ar);
        else
            m_layoutGrid.vSetDistance(m_common.dGetReal(9), m_common.dGetReal(9));
        // This waits until the design code is known and the formats have finished their own work
        // after loading, so that step cannot replace the name again.
        if (nFormat < 292 && eDesignCode == 4)
            pGetFormats()->vSetTypeName(2, 2, "ZB%");
        if (nFormat >= 306)
            pGetModuleLineSettings()->Serialize(ar);
        if (nFormat >= 315)
            m_pProjectData->m_aNotes.Serialize(ar);
        if (nFormat >= 322)
            pGetHoistLoadData()->Serialize(ar, nFormat);
        if (nFormat >= 328)
            m_pSectionSettings->Serialize(ar, nFormat);
        if (nFormat >= 383)
            pGetRovingLoadData()->Serialize(ar, nFormat);
        // A colour that the format lacks keeps its present value: format 390 brings the roof
        // colour, but neither the ceiling's (394) nor the decking's (502).
        if (nFormat >= 388)
            kvdocsettings::vSerializeColor(ar, m_crRoofFill);
        if (nFormat >= 394)
            kvdocsettings::vSerializeColor(ar, m_crCeilingFill);
        if (nFormat >= 398)
        {
            m_asDisplayTexts.Serialize(ar);
            kvdocfile::vSerializeInt(ar, m_nDisplayValue);
        }
        if (nFormat >= 502)
            kvdocsettings::vSerializeColor(ar, m_crDeckingFill);
        // The gates do not rise in step with the layout. A file of format 554 has these values
        // ahead of the beam plate of format 418, so sorting the blocks by number would break
        // reading.
        if (nFormat >= 554)
            for (int& nValue : m_anDisplayValues)
                kvdocfile::vSerializeInt(ar, nValue);
        // Older files have no plate record. On loading, design code 3 switches the default plate
        // on, while other codes leave it as it is.
        if (nFormat >= 418)
            pGetDefaultSteelBeamPlate()->vSerialize(ar);
        else if (!bStoring && eDesignCode == 3)
            pGetDefaultSteelBeamPlate()->vSetActive(true);
        // Each of the four kinds has its own record. Files before format 430 get the defaults of
        // the kind, which are made with the document at hand, so the settings above must be in
        // already.
        for (int nKind = 0; nKind < 4; ++nKind)
        {
            if (nFormat >= 430)
                pGetBattenData(nKind)->Serialize(ar);
            else if (!bStoring)
                pGetBattenData(nKind)->vSetDefaults(nKind, this);
        }
        if (nFormat >= 450)
            m_aPrintingTypes.Serialize(ar, nFormat);
        if (nFormat >= 455)
        {
            // The grips go before the template is written, so a shape left in it does not reach
            // the file.
            m_p3DTemplate->vEraseGrips();
            m_p3DTemplate->Serialize(ar);
        }
        if (nFormat >= 460)
            pGetRimJoistDefaults()->Serialize(ar);
        if (nFormat >= 461)
        {
            // Like the 3D template, a style, never a shape.
            m_pPolygonTemplate->vEraseGrips();
            m_pPolygonTemplate->Serialize(ar);
        }
        if (nFormat >= 478)
            pGetInfillSectionDefaults()->Serialize(ar);
        vSerializeDeckingDefaults(ar);
        if (nFormat >= 532)
            pGetDefaultCassette()->Serialize(ar);
        pGetCassettePaperSpaceSettings()->Serialize(ar);
    }
    catch (CException*)
    {
        // Archive and file errors go on unchanged, so the caller can still tell the cause. Without
        // this handler the one below would turn them all into a damaged file.
        throw;
    }
    catch (...)
    {
        // Whatever else goes wrong in a record is reported as a damaged file.
        AfxThrowArchiveException(CArchiveException::genericException);
    }
}
