// The body of a project file: the model's objects and the document's own
// records after the settings section, each gated by the format, with the
// conversions older files need.
#include "app/KapDoc.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "trussedit/RPlmSettingsData.h"
#include "roof/RPlaneAr.h"
#include "drawing/RLine.h"
#include "app/KapDocSerializeSupport.h"
#include "app/RProjectData.h"
#include "bracing/RBrace.h"

#include "core/RObject.h"
#include "drawing/RGroupmark.h"
#include "drawing/RMLine.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "floor/RInfillSection.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RCassette.h"
#include "floor/RCassetteViewSettings.h"
#include "views/CassettePaperSpaceSettings.h"
#include "platform/afx/AfxArchive.h"
#include "platform/win32/WinProfile.h"
#include "roof/RRoofPlane.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "views/KapView.h"
#include "walls/RWall.h"

#include <memory>
#include <set>
#include <vector>

namespace kvdocbody
{
// Type numbers of the objects older formats could not hold in the drawing
// lists.
constexpr WORD nTypeModuleLine = 15;
constexpr WORD nTypeHoistLoadLine = 16;


// A flag the file stores as a 32-bit integer.
void vSerializeIntFlag(CArchive& ar, BYTE& b)
{
    int n = b;
    kvdocfile::vSerializeInt(ar, n);
    b = n != 0 ? 1 : 0;
}

void vSerializeByte(CArchive& ar, BYTE& b)
{
    if (ar.IsStoring())
        ar << b;
    else
        ar >> b;
}

// What is read into a list or array the document does not keep is deleted
// again.
void vDeleteObjects(CObArray& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a[i];
    a.RemoveAll();
}

// Old formats stored the drawing lists without the kinds they did not know.
void vWriteOldDrawingList(CArchive& ar, const CRDrawingObList& list, int nFormat)
{
    CObList aCopy;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        CRObject* pObject = list.GetNext(pos);
        const WORD nType = nGetObjectTypeID(pObject);
        if (nFormat < 306 ? nType == nTypeModuleLine : nType == 0)
            continue;
        if (nFormat < 322 && nType == nTypeHoistLoadLine)
            continue;
        aCopy.AddTail(pObject);
    }
    aCopy.Serialize(ar);
}

// The bottom and the top drawing list; the model's lists by type follow
// what was read.
void vSerializeDrawingLists(CArchive& ar, CKapDoc& doc, CRDrawingObList& lstBottom, CRDrawingObList& lstTop)
{
    lstBottom.Serialize(ar);
    lstTop.Serialize(ar);
    if (!ar.IsLoading() || doc.m_bQuiet)
        return;
    CRProjectData* pData = doc.pGetProjectData();
    pData->vRebuildTypeListsAfterRead(lstBottom, lstTop);
    // The document's own array of 3D drawing objects, which the 3D view and
    // the clash test walk, holds what was read as it holds what is placed.
    CRObAr* p3DObjects = doc.pGet3DObjectAr();
    p3DObjects->RemoveAll();
    for (INT_PTR i = 0; i < pData->m_a3DDrawingObjects.GetSize(); ++i)
        p3DObjects->Add(pData->m_a3DDrawingObjects.GetAt(i));
}

// Formats before the rich texts store each as the plain text it shows;
// one with nothing to show is left out.
void vWriteRichTextsAsPlain(CArchive& ar, CKapDoc& doc, const CObArray& aRichTexts)
{
    CKapView* pView = kvdocfile::pFirstView(doc);
    if (pView == nullptr)
        pView = pGetActiveKapView();
    std::vector<std::unique_ptr<CRText>> aPlain;
    CObArray aWritten;
    for (INT_PTR i = 0; i < aRichTexts.GetSize(); ++i)
        if (auto* pRich = dynamic_cast<RichText*>(aRichTexts.GetAt(i)))
        {
            aPlain.emplace_back(pRich->pAsTextForOldFormat(pView));
            if (aPlain.back() != nullptr)
                aWritten.Add(aPlain.back().get());
        }
    aWritten.Serialize(ar);
}

// Each plain text read becomes the rich text that shows it; the plain
// array is emptied.
void vTurnPlainTextsIntoRichTexts(CObArray& aPlainTexts, CObArray& aRichTexts,
                                  std::vector<std::unique_ptr<CObject>>& aReadPlainTexts)
{
    for (INT_PTR i = 0; i < aPlainTexts.GetSize(); ++i)
    {
        CObject* pRead = aPlainTexts.GetAt(i);
        if (auto* pText = dynamic_cast<CRText*>(pRead))
        {
            auto* pRich = new RichText;
            pRich->vSetFromText(*pText);
            aRichTexts.Add(pRich);
        }
        if (pRead != nullptr)
            aReadPlainTexts.emplace_back(pRead);
    }
    aPlainTexts.RemoveAll();
}

void vSerializeTextPairs(CArchive& ar, std::map<CString, CString>& mapPairs)
{
    if (ar.IsStoring())
    {
        ar << (int)mapPairs.size();
        for (const auto& [strKey, strValue] : mapPairs)
            ar << strKey << strValue;
        return;
    }
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i)
    {
        CString strKey, strValue;
        ar >> strKey >> strValue;
        mapPairs[strKey] = strValue;
    }
}
} // namespace kvdocbody

void CKapDoc::vSerializeBody(CArchive& ar)
{
    const int nFormat = m_nFormatVersion;
    const bool bStoring = ar.IsStoring();
    CRProjectData& model = *m_pProjectData;
    // Lines and circles of formats below 239 were records of their own; they
    // become drawing objects at the end.
    CRLineAr aOldLines;
    CObArray aOldCircles;
    // A read that fails before they become drawing objects leaves them here:
    // nothing else owns them, so they go with the section.
    struct COldRecordsScope
    {
        CObArray* aLists[2];
        ~COldRecordsScope()
        {
            for (CObArray* pOld : aLists)
                kvdocbody::vDeleteObjects(*pOld);
        }
    } oldRecordsScope{{&aOldLines, &aOldCircles}};
    // The plain texts of formats before the rich texts, once their rich
    // texts stand in the model; they go when the body is read, as something
    // read later may still refer to them.
    std::vector<std::unique_ptr<CObject>> aReadPlainTexts;
    // Line references of these formats index into the old line section;
    // the table goes with the section, also when reading fails.
    struct COldLineTableScope
    {
        CKapDoc& doc;
        ~COldLineTableScope() { doc.m_pOldLineTable = nullptr; }
    } oldLineTableScope{*this};

    if (nFormat >= 421)
        kvdocbody::vSerializeIntFlag(ar, model.m_bUseLayers);
    if (nFormat >= 277)
        kvdocfile::vSerializeInt(ar, model.m_nNextTrussId);
    if (nFormat >= 329)
        kvdocbody::vSerializeDrawingLists(ar, *this, m_lstDrawing, m_lstDrawing2);
    if (nFormat >= 363 && m_nStorePreviews != 0)
    {
        if (model.m_bBackground)
            pGetBackgroundList()->Serialize(ar);
        else
        {
            CRDrawingObList lstDiscarded;
            lstDiscarded.Serialize(ar);
            vDeleteObList(lstDiscarded);
        }
    }
    if (nFormat >= 424 && m_nStorePreviews != 0)
    {
        if (model.m_bBackground)
            vSerializeMLines(ar, *pGetBackgroundMLineAr());
        else
        {
            CRObAr aDiscarded;
            vSerializeMLines(ar, aDiscarded);
            kvdocbody::vDeleteObjects(aDiscarded);
        }
    }
    if (!bStoring)
    {
        const CString strFile = kvdocfile::strDesignProjectFile(*this);
        const CRDesignDeletedKey& key = pGetDesignDeletedKey();
        m_bDesignDeletedMark = strFile.IsEmpty() || GetPrivateProfileInt(key.strSection, key.strKey, 1, strFile) != 0;
        if (nFormat < 526)
        {
            m_bDesignDeletedMark = false;
            if (!strFile.IsEmpty())
                WritePrivateProfileString(key.strSection, key.strKey, "0", strFile);
        }
    }
    if (nFormat >= 451)
    {
        pGetLoadAreaAr2()->Serialize(ar);
        pGetLoadAreaAr3()->Serialize(ar);
    }
    m_aHelpLines.Serialize(ar);
    m_aWalls.Serialize(ar);
    CRPlaneAr::vSerializeList(*pGetPlaneAr(), ar);
    if (!bStoring && nFormat < 119)
    {
        m_aTrusses.Serialize(ar);
        pGetRoofPlaneAr()->Serialize(ar);
    }
    else
    {
        pGetRoofPlaneAr()->Serialize(ar);
        m_aTrusses.Serialize(ar);
    }
    if (!bStoring && nFormat >= 120 && nFormat < 239)
    {
        m_pOldLineTable = &aOldLines;
        aOldLines.Serialize(ar);
    }
    if (nFormat >= 120 && nFormat <= 468)
    {
        if (bStoring)
            kvdocbody::vWriteRichTextsAsPlain(ar, *this, m_aRichTexts);
        else
        {
            pGetTextAr()->Serialize(ar);
            kvdocbody::vTurnPlainTextsIntoRichTexts(*pGetTextAr(), m_aRichTexts, aReadPlainTexts);
        }
    }
    if (nFormat >= 469)
        m_aRichTexts.Serialize(ar);
    if (nFormat >= 207)
        m_aOpenings.Serialize(ar);
    if (nFormat >= 239 && nFormat <= 328)
    {
        if (bStoring)
        {
            kvdocbody::vWriteOldDrawingList(ar, m_lstDrawing, nFormat);
            kvdocbody::vWriteOldDrawingList(ar, m_lstDrawing2, nFormat);
        }
        else
            kvdocbody::vSerializeDrawingLists(ar, *this, m_lstDrawing, m_lstDrawing2);
    }
    vSerializeMLines(ar, m_aMLines);

    m_asString.Serialize(ar);
    if (!bStoring && m_asString.GetSize() < 15)
        m_asString.SetSize(15);
    if (!bStoring && m_bQuiet)
        return;

    if (nFormat >= 130)
        m_aSpaceLines.Serialize(ar);
    if (nFormat >= 142)
        m_aHelpCircles.Serialize(ar);
    if (nFormat >= 144)
        m_aPieces.Serialize(ar);
    if (nFormat >= 147)
        model.m_aPrintSettings[0].Serialize(ar);
    if (nFormat >= 148)
        m_aDetails.Serialize(ar);
    if (nFormat >= 149)
        m_aBasicTrusses.Serialize(ar);
    if (nFormat >= 154)
        m_aBookmarks.Serialize(ar);
    if (!bStoring && nFormat >= 161 && nFormat <= 238)
        aOldCircles.Serialize(ar);
    if (nFormat >= 161)
        m_asDocText[0].Serialize(ar);
    if (nFormat >= 314)
        m_asDocText[2].Serialize(ar);
    if (nFormat >= 162)
    {
        model.m_pPlmSettings->Serialize(ar);
        model.m_aPrintSettings[1].Serialize(ar);
        model.m_aPrintSettings[2].Serialize(ar);
    }
    if (nFormat >= 172)
    {
        if (bStoring && nFormat < 556)
        {
            CObArray aPlanMarks;
            for (INT_PTR i = 0; i < m_aGroupmarks.GetSize(); ++i)
                if (auto* pMark = static_cast<CRGroupmark*>(m_aGroupmarks[i]); pMark->pGetCassette() == nullptr)
                    aPlanMarks.Add(pMark);
            aPlanMarks.Serialize(ar);
        }
        else
            m_aGroupmarks.Serialize(ar);
    }
    if (nFormat >= 177)
        m_asDocText[1].Serialize(ar);
    if (nFormat >= 314)
        m_asDocText[3].Serialize(ar);
    if (nFormat >= 186)
        pGetDesignLinks()->vSerialize(ar);
    if (nFormat >= 194)
        vSerializeInfillSections(m_aTrusses, ar);
    if (nFormat >= 196)
        vSerializeBraces(m_aBraces, ar);
    if (nFormat == 206)
        m_aOpenings.Serialize(ar);
    if (!bStoring && nFormat < 239)
    {
        for (CObArray* pOld : {static_cast<CObArray*>(&aOldLines), &aOldCircles})
        {
            // They are this project's own: no view decides where they go,
            // as the file is read before any window of it is active and
            // another project's view may be.
            for (INT_PTR i = 0; i < pOld->GetSize(); ++i)
            {
                // Handed over one by one: from here the document owns it.
                auto* pObject = static_cast<CRObject*>(pOld->GetAt(i));
                pOld->SetAt(i, nullptr);
                vFileObject(pObject, 2);
            }
            pOld->RemoveAll();
        }
    }
    if (nFormat >= 245)
        model.m_printTrussData.Serialize(ar, nFormat, this);
    if (nFormat >= 266)
    {
        if (bStoring)
            ar << model.m_strTemplateName;
        else
            ar >> model.m_strTemplateName;
    }
    else
        model.m_strTemplateName.Empty();
    if (nFormat >= 302 && nFormat <= 314)
        m_pProjectData->m_aNotes.Serialize(ar);
    if (nFormat >= 337)
        m_signatures.Serialize(ar, nFormat, this);
    if (nFormat >= 386)
        m_aCassettes.Serialize(ar);
    if (!bStoring)
        vResolveGroupmarkLinks();
    if (nFormat >= 400 && nFormat <= 449 && !m_common.bGetFlag(16))
    {
        m_aPrintingTypes.Serialize(ar, nFormat);
        m_common.vSetFlag(16, 1);
    }
    if (nFormat >= 447 && nFormat <= 450)
    {
        pGetLoadAreaAr2()->Serialize(ar);
        if (nFormat >= 449)
            pGetLoadAreaAr3()->Serialize(ar);
        if (!bStoring)
        {
            CRObAr* pAll = pGetLoadAreaAr();
            pAll->RemoveAll();
            vAppendArray(*pAll, *pGetLoadAreaAr3());
            vAppendArray(*pAll, *pGetLoadAreaAr2());
        }
    }
    // Files up to 452 kept the load areas in the drawing lists: list 1 held
    // those drawn under the model, list 2 those drawn over it.
    if (!bStoring && nFormat <= 452)
    {
        const CObArray& aKnown = *pGetLoadAreaAr();
        const std::set<const CObject*> known(aKnown.GetData(), aKnown.GetData() + aKnown.GetSize());
        vMoveLoadAreasFromList(m_lstDrawing, *pGetLoadAreaAr3(), known);
        vMoveLoadAreasFromList(m_lstDrawing2, *pGetLoadAreaAr2(), known);
    }
    if (nFormat >= 452)
    {
        model.m_aPrintSettings[3].Serialize(ar);
        model.m_aPrintSettings[4].Serialize(ar);
    }
    if (nFormat >= 466)
        kvdocbody::vSerializeByte(ar, model.m_bDesignDeleted);
    if (nFormat >= 468)
        pGetViewPortAr()->Serialize(ar);
    if (nFormat == 498 || nFormat == 499)
    {
        pGetDefaultDeckingBoundary()->Serialize(ar);
        pGetDeckingBoundaryAr()->Serialize(ar);
        pGetDefaultDeckingComponent()->Serialize(ar);
        pGetDeckingComponentAr()->Serialize(ar);
    }
    if (nFormat >= 500)
    {
        if (nFormat == 500)
            pGetDefaultDeckingComponent()->Serialize(ar);
        pGetDeckingComponentAr()->Serialize(ar);
        if (nFormat == 500)
            pGetDefaultDeckingBoundary()->Serialize(ar);
        pGetDeckingBoundaryAr()->Serialize(ar);
    }
    if (nFormat >= 521)
        pGetJoistSOPAr()->Serialize(ar);
    if (nFormat >= 525)
    {
        m_aImportedObjects.Serialize(ar);
        if (!bStoring)
            vRemoveNulls(m_aImportedObjects);
    }
    if (nFormat >= 527)
        kvdocbody::vSerializeByte(ar, model.m_bImportedObjects);
    if (nFormat >= 528)
        pGetCassetteViewSettings()->Serialize(ar);
    vSerializeCassetteBoundaries(ar);
    if (nFormat >= 532)
        pGetDefaultCassette()->Serialize(ar);
    if (nFormat >= 550)
        pGetCassettePaperSpaceSettings()->Serialize(ar);
    if (nFormat >= 563)
        kvdocbody::vSerializeByte(ar, model.m_bLastFlag);
    if (nFormat >= 576)
        kvdocbody::vSerializeTextPairs(ar, m_mapTextPairs);
    // Only now: the references to wall points are read and can follow a
    // dropped wall to its neighbours.
    if (!bStoring)
        vRemoveShortWalls(m_aWalls, this);
}
