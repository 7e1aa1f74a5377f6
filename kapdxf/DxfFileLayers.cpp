// Layers and line types made on demand: the caller names a layer and a line
// type before it draws, and a layer that must carry another line type than
// its own hands the drawing to a derived layer named after both.
#include "kapdxf/DxfFile.h"

#include <cstring>

namespace KapDxfLayers {

// Bounds the cleaned name, not the name as asked for. strDerivedLayerName also takes half of it,
// 16, as the most its line type suffix may use.
const int s_nMaxLayerName = 32;

bool bIsSolid(const double* pdPattern, int nCount)
{
    // Every caller that gets true here then sets the pattern to null and the count to 0, so that
    // later comparisons see one form of solid.
    return !pdPattern || nCount <= 0;
}

// ByLayer and ByBlock stand for another entry's line type: a layer cannot
// carry them.
bool bIsPlaceholder(const CDXFLineType* pLineType)
{
    // Case is ignored, so "BYLAYER" counts too. The pointer is used unchecked: callers test the
    // entry for null first.
    return pLineType->strGetName().CompareNoCase("ByLayer") == 0 ||
           pLineType->strGetName().CompareNoCase("ByBlock") == 0;
}

void vRemoveSpacesAndStops(CString& str)
{
    // Spaces go in pairs, not down to one: "A  B" becomes "AB", three spaces leave one, and a
    // single space stays for strCleanLayerName to turn into an underscore.
    str.Replace("  ", "");
    str.Remove('.');
}

} // namespace KapDxfLayers

// Different requests can end in the same layer: "A/B", "A+B" and "A B" all become "A_B". The
// length is tested after the removals, so full stops and double spaces do not use up the 32
// characters; the later replacements swap one character for one and cannot lengthen the name
// again.
CString CDXFFile::strCleanLayerName(LPCTSTR pszName)
{
    CString str(pszName);
    KapDxfLayers::vRemoveSpacesAndStops(str);
    if (str.GetLength() > KapDxfLayers::s_nMaxLayerName)
        str.Truncate(KapDxfLayers::s_nMaxLayerName);
    str.Replace(' ', '_');
    str.Replace('/', '_');
    str.Replace('+', '_');
    str.Replace('&', '_');
    return str;
}

// Joins base and line type, as in "WALLS_DASHED". When the cleaned form is too long, the base
// gives way: a base of 30 characters with "DASHED" would need 37, so the 7 of "_DASHED" are kept
// and the base is cut to 25, 32 in all.
CString CDXFFile::strDerivedLayerName(const CString& strBase, const CString& strLineType) const
{
    CString strDerived = strBase + "_" + strLineType;
    // Only a copy is cleaned, to measure it. The name goes back as joined, because bSelectLayer
    // cleans what it is given.
    CString strCleaned = strDerived;
    KapDxfLayers::vRemoveSpacesAndStops(strCleaned);
    if (strCleaned.GetLength() <= KapDxfLayers::s_nMaxLayerName)
        return strDerived;
    // Cut from the base name, not from the end: a plain cut could give the
    // base layer's own name and put the line type on everything drawn there.
    CString strSuffix = "_" + strLineType;
    KapDxfLayers::vRemoveSpacesAndStops(strSuffix);
    // With the suffix held to 16, at least 16 characters remain for the base name.
    if (strSuffix.GetLength() > KapDxfLayers::s_nMaxLayerName / 2)
        strSuffix.Truncate(KapDxfLayers::s_nMaxLayerName / 2);
    CString strHead = strBase;
    KapDxfLayers::vRemoveSpacesAndStops(strHead);
    strHead.Truncate(KapDxfLayers::s_nMaxLayerName - strSuffix.GetLength());
    return strHead + strSuffix;
}

// Compares slot 2 exactly, case included, unlike the table search through pFindChild. The record
// stays owned by m_aLayersR12; since the list holds pointers to records, the result survives later
// additions to the list.
CDXFGroupRecord* CDXFFile::pFindLayerRecordR12(LPCTSTR pszName) const
{
    for (const auto& pRecord : m_aLayersR12)
        if (std::strcmp(pRecord->pszGetText(2), pszName) == 0)
            return pRecord.get();
    return nullptr;
}

// The kept answers are plain pointers to layers, line types and a style, and own none of them.
// They have to be dropped before any of those objects is deleted, or a repeated request would hand
// out a dead pointer.
void CDXFFile::vForgetAnswers()
{
    m_aLayersAsked.clear();
    m_aLineTypesAsked.clear();
    m_nNextLayerAsked = 0;
    m_nNextLineTypeAsked = 0;
    m_strStyleAsked.Empty();
    m_pStyleAsked = nullptr;
}

namespace KapDxfLayers {

// Keeps an answer among the last few, the oldest giving way.
template <class T> void vKeepAnswer(std::vector<T>& aAnswers, size_t& nNext, T&& answer, size_t nKept)
{
    // nNext stays at 0 while the list fills. With nKept at 3, the fourth answer replaces index 0
    // and moves nNext to 1. nKept must be at least 1, being the divisor and the size of the list
    // that is indexed.
    if (aAnswers.size() < nKept)
        aAnswers.push_back(std::move(answer));
    else
    {
        aAnswers[nNext] = std::move(answer);
        nNext = (nNext + 1) % nKept;
    }
}

// The sizes are compared first, so a null pattern with a count of 0 is never read and matches an
// empty one. Elements must be equal to the last bit of value; there is no tolerance.
bool bSamePattern(const std::vector<double>& adPattern, const double* pdPattern, int nCount)
{
    if ((int)adPattern.size() != nCount)
        return false;
    for (int i = 0; i < nCount; i++)
        if (adPattern[i] != pdPattern[i])
            return false;
    return true;
}

} // namespace KapDxfLayers

// Sets both the current layer, where drawing goes, and the base layer, from which bSetLineType
// derives. Without pszBaseName the two are the same. nColor counts only when a layer is created:
// an existing one keeps its colour.
bool CDXFFile::bSelectLayer(LPCTSTR pszName, int nColor, LPCTSTR pszBaseName)
{
    if (!m_bOpen || !pszName || !*pszName)
        return false;
    bool bHasBase = pszBaseName && *pszBaseName;
    // A request with a base name must not be answered from the list, because a hit sets current
    // and base to the same layer and the derived layer would lose its base.
    if (!bIsR12() && !bHasBase)
    {
        // The same name asked for again gives the same layer: cleaning it
        // and looking it up again would change nothing.
        for (const SLayerAsked& asked : m_aLayersAsked)
            if (std::strcmp(asked.strName, pszName) == 0)
            {
                m_pCurrentLayer = m_pBaseLayer = asked.pLayer;
                return true;
            }
    }
    // From here on the cleaned name identifies the layer, while the kept answers are keyed by the
    // name as the caller wrote it.
    CString strName = strCleanLayerName(pszName);
    // A name made only of full stops would leave a layer without a name.
    if (strName.IsEmpty())
        return false;

    if (bIsR12())
    {
        m_strCurrentLayerR12 = strName;
        // The base name is taken without cleaning: bSetLineType passes the name of a layer that
        // already exists, and it must match that record exactly.
        m_strBaseLayerR12 = bHasBase ? CString(pszBaseName) : strName;
        if (!pFindLayerRecordR12(strName))
        {
            // A layer needs a line type the file defines; before any default
            // was set that is the solid one.
            if (m_strDefaultLineTypeR12.IsEmpty())
                m_strDefaultLineTypeR12 = strFindLineTypeR12("CONTINUOUS", nullptr, 0);
            // The first argument of the setters is a slot index, not a group code. By the slot
            // table, slot 13 is code 70, slot 22 is code 6 (the line type) and slot 23 is code 62
            // (the colour).
            auto pRecord = std::make_unique<CDXFGroupRecord>();
            pRecord->vSetText(0, "LAYER");
            pRecord->vSetText(2, strName);
            pRecord->vSetInt(13, 0);
            pRecord->vSetText(22, m_strDefaultLineTypeR12);
            pRecord->vSetInt(23, nColor);
            m_aLayersR12.push_back(std::move(pRecord));
        }
        return true;
    }

    auto pFindOrCreate = [this](const CString& str, int nNewColor) {
        // pFindChild ignores case, so "walls" finds "Walls". A new layer is given the table as
        // owner, and no one here deletes it.
        CDXFLayer* pLayer = dynamic_cast<CDXFLayer*>(m_pLayerTable->pFindChild(str));
        if (!pLayer)
            pLayer = new CDXFLayer(this, m_pLayerTable, str, nNewColor, m_pDefaultLineType);
        return pLayer;
    };
    // Drawing often stays on one layer, so the current one is tried before the table is searched.
    CDXFLayer* pLayer = (m_pCurrentLayer && m_pCurrentLayer->strGetName() == strName)
                            ? m_pCurrentLayer
                            : pFindOrCreate(strName, nColor);
    m_pBaseLayer = bHasBase ? pFindOrCreate(CString(pszBaseName), nColor) : pLayer;
    m_pCurrentLayer = pLayer;
    if (!bHasBase)
        KapDxfLayers::vKeepAnswer(m_aLayersAsked, m_nNextLayerAsked, SLayerAsked{CString(pszName), pLayer},
                                  nAnswersKept);
    return true;
}

// Looks for a line type in three steps: an entry with this name and pattern, then an entry with
// this pattern under any name, then a new entry. The caller may therefore get a line type of
// another name than it asked for.
CDXFLineType* CDXFFile::pFindLineType(LPCTSTR pszName, const double* pdPattern, int nCount)
{
    if (KapDxfLayers::bIsSolid(pdPattern, nCount))
    {
        pdPattern = nullptr;
        nCount = 0;
    }
    CString strName(pszName ? pszName : "");
    int nEntries = m_pLineTypeTable->nGetChildCount();
    for (int i = 0; i < nEntries; i++)
    {
        CDXFLineType* pEntry = dynamic_cast<CDXFLineType*>(m_pLineTypeTable->pGetChild(i));
        if (pEntry && !KapDxfLayers::bIsPlaceholder(pEntry) && pEntry->strGetName().CompareNoCase(strName) == 0 &&
            pEntry->bHasPattern(pdPattern, nCount))
            return pEntry;
    }
    // This has to be a second pass: returning on the pattern alone in the first one could pass
    // over a later entry that has the right name as well.
    int nSameStart = 0;
    for (int i = 0; i < nEntries; i++)
    {
        CDXFLineType* pEntry = dynamic_cast<CDXFLineType*>(m_pLineTypeTable->pGetChild(i));
        if (!pEntry)
            continue;
        // Any other solid request is the solid line type, never ByLayer.
        if (!KapDxfLayers::bIsPlaceholder(pEntry) && pEntry->bHasPattern(pdPattern, nCount))
            return pEntry;
        // Counts entries whose name starts with the requested one, placeholders included. An empty
        // name matches them all, so the new entry is then named by a bare number.
        if (pEntry->strGetName().Left(strName.GetLength()).CompareNoCase(strName) == 0)
            nSameStart++;
    }
    // With "DASH" and "DASH2" present and a new pattern asked for as "DASH", the count is 2;
    // "DASH2" is taken, so the loop moves on to "DASH3".
    CString strNew = strName;
    if (nSameStart > 0)
        strNew.Format("%s%d", (LPCTSTR)strName, nSameStart);
    // A name of that form may have been asked for by itself already.
    for (int n = nSameStart + 1; m_pLineTypeTable->pFindChild(strNew); n++)
        strNew.Format("%s%d", (LPCTSTR)strName, n);
    return new CDXFLineType(this, m_pLineTypeTable, strNew, strNew, pdPattern, nCount, 64);
}

// Writes a line type as a run of records, one per element, all repeating name, count and total.
// {0.5, -0.25} gives two records with total 0.75 and the elements in slot 26. A solid line gives
// one record with count 0 and slot 26 unset. strFindLineTypeR12 relies on this layout to step from
// group to group.
void CDXFFile::vAddLineTypeGroupR12(LPCTSTR pszName, const double* pdPattern, int nCount)
{
    double dTotal = 0.0;
    for (int k = 0; k < nCount; k++)
        dTotal += pdPattern[k] < 0 ? -pdPattern[k] : pdPattern[k];
    int nRecords = nCount > 0 ? nCount : 1;
    for (int k = 0; k < nRecords; k++)
    {
        auto pRecord = std::make_unique<CDXFGroupRecord>();
        pRecord->vSetText(0, "LTYPE");
        pRecord->vSetText(2, pszName);
        pRecord->vSetInt(13, 64);
        pRecord->vSetText(24, pszName);
        pRecord->vSetInt(14, 65);
        pRecord->vSetInt(15, nCount);
        pRecord->vSetReal(16, dTotal);
        if (nCount > 0)
            pRecord->vSetReal(26, pdPattern[k]);
        m_aLineTypesR12.push_back(std::move(pRecord));
    }
}

CString CDXFFile::strFindLineTypeR12(LPCTSTR pszName, const double* pdPattern, int nCount)
{
    CString strName(pszName ? pszName : "");
    if (KapDxfLayers::bIsSolid(pdPattern, nCount))
    {
        // Solid under any name is the one solid line type.
        pdPattern = nullptr;
        nCount = 0;
        strName = "CONTINUOUS";
    }
    size_t nFirst = 0;
    while (nFirst < m_aLineTypesR12.size() && strName != m_aLineTypesR12[nFirst]->pszGetText(2))
        nFirst++;
    // A name not yet used is added at once, even if another name already has the same pattern;
    // pFindLineType would reuse that entry.
    if (nFirst == m_aLineTypesR12.size())
    {
        vAddLineTypeGroupR12(strName, pdPattern, nCount);
        return strName;
    }
    // The scan starts at the first group of this name and accepts an equal pattern under any name
    // from there on. The loop header has no increment because groups differ in length.
    int nSameName = 0;
    for (size_t i = nFirst; i < m_aLineTypesR12.size();)
    {
        const CDXFGroupRecord& first = *m_aLineTypesR12[i];
        int nElements = first.nGetInt(15);
        size_t nRecords = (size_t)(nElements > 0 ? nElements : 1);
        if (strName == first.pszGetText(2))
            nSameName++;
        if (nElements == nCount)
        {
            bool bEqual = true;
            for (int k = 0; k < nCount && bEqual; k++)
                bEqual = i + k < m_aLineTypesR12.size() && m_aLineTypesR12[i + k]->dGetReal(26) == pdPattern[k];
            if (bEqual)
                return CString(first.pszGetText(2));
        }
        // Steps over the whole group, so that i is always at a first record, where slot 15 gives
        // the group's length.
        i += nRecords;
    }
    CString strNew;
    // The count covers only groups of exactly this name: skip numbers taken.
    auto bTaken = [this](const CString& str) {
        for (const auto& pRecord : m_aLineTypesR12)
            if (str == pRecord->pszGetText(2))
                return true;
        return false;
    };
    // At least one group has this name, so numbering starts at 2 or above: a second pattern for
    // "DASHED" becomes "DASHED2".
    int n = nSameName + 1;
    do
        strNew.Format("%s%d", (LPCTSTR)strName, n++);
    while (bTaken(strNew));
    vAddLineTypeGroupR12(strNew, pdPattern, nCount);
    return strNew;
}

// With bDefault, sets the line type that layers created later receive. Otherwise it moves drawing
// to a layer with this line type: the base layer if it has it already, else a derived one. From
// "WALLS" in a solid line, asking for "DASHED" selects "WALLS_DASHED", and asking for solid again
// goes back to "WALLS".
bool CDXFFile::bSetLineType(LPCTSTR pszName, const double* pdPattern, int nCount, bool bDefault)
{
    if (!m_bOpen)
        return false;
    if (bIsR12())
    {
        if (bDefault)
        {
            m_strDefaultLineTypeR12 = strFindLineTypeR12(pszName, pdPattern, nCount);
            return true;
        }
        // Tested before the line type is looked up, since that lookup may add a group to the file.
        if (!pFindLayerRecordR12(m_strBaseLayerR12))
            return false;
        CString strLineType = strFindLineTypeR12(pszName, pdPattern, nCount);
        CDXFGroupRecord* pBase = pFindLayerRecordR12(m_strBaseLayerR12);
        if (strLineType == pBase->pszGetText(22))
        {
            m_strCurrentLayerR12 = m_strBaseLayerR12;
            return true;
        }
        CString strBase = m_strBaseLayerR12;
        if (!bSelectLayer(strDerivedLayerName(strBase, strLineType), pBase->nGetInt(23), strBase))
            return false;
        // The derived layer may be an older one whose line type has been changed since, so it is
        // set each time and not just on creation.
        pFindLayerRecordR12(m_strCurrentLayerR12)->vSetText(22, strLineType);
        return true;
    }

    if (bDefault)
    {
        m_pDefaultLineType = pFindLineType(pszName, pdPattern, nCount);
        return true;
    }
    // Checked first, so that a call without a layer leaves the file as it was.
    if (!m_pBaseLayer)
        return false;
    if (KapDxfLayers::bIsSolid(pdPattern, nCount))
    {
        pdPattern = nullptr;
        nCount = 0;
    }
    const char* pszAsked = pszName ? pszName : "";
    // The base layer's own line type is part of the key: bSetLayerLineType can change it, and the
    // choice between base and derived layer depends on it. A null pDerived means that the base
    // layer itself was the answer.
    for (const SLineTypeAsked& asked : m_aLineTypesAsked)
        if (asked.pBase == m_pBaseLayer && asked.pBaseLineType == m_pBaseLayer->m_pLineType &&
            std::strcmp(asked.strName, pszAsked) == 0 && KapDxfLayers::bSamePattern(asked.adPattern, pdPattern, nCount))
        {
            if (!asked.pDerived)
            {
                m_pCurrentLayer = m_pBaseLayer;
                return true;
            }
            m_pCurrentLayer = asked.pDerived;
            // Set again because bSetLayerLineType may have changed the derived layer after the
            // answer was kept.
            m_pCurrentLayer->m_pLineType = asked.pLineType;
            return true;
        }
    // Built before bSelectLayer runs, as that call reassigns m_pBaseLayer. The pattern range is
    // valid for a solid line because the pointer and count were set to null and 0 above.
    SLineTypeAsked asked{m_pBaseLayer, m_pBaseLayer->m_pLineType, CString(pszAsked),
                         std::vector<double>(pdPattern, pdPattern + nCount), nullptr, nullptr};
    CDXFLineType* pLineType = pFindLineType(pszName, pdPattern, nCount);
    asked.pLineType = pLineType;
    if (m_pBaseLayer->m_pLineType && m_pBaseLayer->m_pLineType->strGetName() == pLineType->strGetName())
    {
        m_pCurrentLayer = m_pBaseLayer;
        KapDxfLayers::vKeepAnswer(m_aLineTypesAsked, m_nNextLineTypeAsked, std::move(asked), nAnswersKept);
        return true;
    }
    CString strBase = m_pBaseLayer->strGetName();
    CDXFLayer* pBase = m_pBaseLayer;
    if (!bSelectLayer(strDerivedLayerName(strBase, pLineType->strGetName()), m_pBaseLayer->m_nColor, strBase))
        return false;
    m_pCurrentLayer->m_pLineType = pLineType;
    // The derived layer keeps the base it was asked from.
    if (m_pBaseLayer == pBase)
    {
        asked.pDerived = m_pCurrentLayer;
        KapDxfLayers::vKeepAnswer(m_aLineTypesAsked, m_nNextLineTypeAsked, std::move(asked), nAnswersKept);
    }
    return true;
}

// Changes the current layer itself, so whatever already lies on that layer changes with it;
// bSetLineType leaves the base layer alone and changes layers instead. The current layer may be a
// derived one.
bool CDXFFile::bSetLayerLineType(LPCTSTR pszName, const double* pdPattern, int nCount)
{
    if (!m_bOpen)
        return false;
    if (bIsR12())
    {
        if (!pFindLayerRecordR12(m_strCurrentLayerR12))
            return false;
        CString strLineType = strFindLineTypeR12(pszName, pdPattern, nCount);
        pFindLayerRecordR12(m_strCurrentLayerR12)->vSetText(22, strLineType);
        return true;
    }
    if (!m_pCurrentLayer)
        return false;
    m_pCurrentLayer->m_pLineType = pFindLineType(pszName, pdPattern, nCount);
    return true;
}
