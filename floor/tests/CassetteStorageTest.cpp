// A cassette's record in the project file at every format gate, its paper
// spaces with their settings, and the document's cassette rows.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RRichText.h"
#include "floor/RCassette.h"
#include "floor/RCassetteViewSettings.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RIDCassette.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "views/CassettePaperSpace.h"
#include "platform/win32/WinPath.h"
#include "script/ImportedObject.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Fixture whose document holds three trusses and two braces. Links between objects are stored as
// positions in the document's lists, so a cassette written from this document and read back into
// it must end up with the very same pointers, which the tests compare directly.
class CassetteStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trusses run from x 0 to 4000 at y 0, 600 and 1200, all at z 10, so they fit the 4000
        // by 1200 outline that vFill gives a cassette.
        for (int i = 0; i < 3; ++i)
        {
            // The document's list takes the raw pointer; the object is freed by vDeleteAll in
            // TearDown, not by the test that uses it.
            auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(8, 0));
            *p->pGetPnt(0) = CGPoint(0, 600.0 * i, 10.0);
            *p->pGetPnt(1) = CGPoint(4000, 600.0 * i, 10.0);
            m_doc.pGetTrussAr()->Add(p);
        }
        // The braces lie at x 100 and 101 and run from y -100 to 1300, so both cross the three
        // trusses. Two are needed so that a link to number 1 can be told from a link to number 0.
        for (int i = 0; i < 2; ++i)
            m_doc.pGetBraceAr()->Add(new CRBrace(0, CGPoint(100.0 + i, -100, 0), CGPoint(100.0 + i, 1300, 0)));
    }
    void TearDown() override
    {
        // The document's lists hold raw pointers, so whatever a test adds to these four lists is
        // deleted here. A test that fills another list, or deletes an object itself, has to empty
        // or unhook it first.
        CKapDoc::vDeleteAll(*m_doc.pGetCassetteAr());
        CKapDoc::vDeleteAll(*m_doc.pGetTrussAr());
        CKapDoc::vDeleteAll(*m_doc.pGetBraceAr());
        CKapDoc::vDeleteAll(*m_doc.pGetDeckingBoundaryAr());
    }
    // The cast is unchecked and relies on SetUp having put only CRTruss objects in the list; the
    // valid indexes are 0 to 2, and 0 to 1 for the braces below.
    CRTruss* pTruss(int i) { return static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(i)); }
    CRBrace* pBrace(int i) { return static_cast<CRBrace*>(m_doc.pGetBraceAr()->GetAt(i)); }

    // A cassette with every stored field away from its default.
    void vFill(CRCassette& c)
    {
        // The points go round from the origin, so edge 1 runs from (4000, 0) to (4000, 1200).
        // Other tests count on this order and on there being exactly four corners.
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 1200), CGPoint(0, 1200)})
            c.m_aPnts.Add(p);
        // The reset has to follow the points: it leaves one oversail per edge, four here, and only
        // then does entry 1 exist to be set.
        c.vResetOversail();
        c.m_arOversail[1] = 25.0;
        c.m_csMark = "TKC7";
        c.m_nLayer = 3;
        // Truss 2 goes in before truss 0 so that a reader which sorted the links, or simply took
        // the first trusses of the project, would be noticed.
        c.m_arMembers.Add(pTruss(2));
        c.m_arMembers.Add(pTruss(0));
        c.m_arBraces.Add(pBrace(1));
        c.m_nSymbolMode = 1;
        c.m_nSymbolSize = 250;
        c.m_crSymbolColor = RGB(10, 20, 30);
        c.m_bMacroDetails = true;
        c.m_dDimA = 11.0;
        c.m_dDimB = 12.0;
        c.m_dDimZ = 13.0;
        c.m_dDimBO = 14.0;
        c.m_nEndDetail1 = 2;
        c.m_nEndDetail2 = 3;
        c.m_nSideDetail3 = 6;
        c.m_dSideInset3 = 40.0;
        c.m_nSideDetail4 = 2;
        c.m_dSideInset4 = 45.0;
        // A newly constructed cassette already has one sheet, so front() is valid without adding
        // any.
        CCassettePaperSpace* pSheet = c.m_arPaperSpaces.front();
        pSheet->m_Settings.m_strDrawingFile = "Frame.dxf";
        pSheet->m_Settings.m_nPaperSize = 9;
        pSheet->m_Settings.m_bLandscape = false;
        pSheet->m_Settings.m_strArrangementName = "Line 2";
        pSheet->m_Settings.m_CassetteView.m_bTrussMarks = true;
        pSheet->m_Settings.m_DeckingView.m_nListKind = 2;
        pSheet->m_Settings.m_ProfileView.m_bRimBoards = false;
        // Only flag 3 is cleared, so the tests can check that this one comes back off while a
        // neighbour such as flag 4 stays on.
        pSheet->m_Settings.m_PanelTypes.SetFlag(3, false);
        pSheet->m_rcSheet = CGRect(1.0, 2.0, 3.0, 4.0);
        pSheet->m_bSpare = false;
        // The extra panel is made with the cassette kind, and the cast on the next line depends on
        // that. The switch is set before push_back because the vector receives a copy of this
        // local panel.
        CPaperSpacePanel panel(ePanelCassette, m_guidExtra);
        static_cast<CCassetteViewSettings*>(panel.m_pSettings.get())->m_bDiagonalDims = true;
        pSheet->m_Settings.m_aPanels.push_back(panel);
        pSheet->m_aLaidOutPanels.push_back(m_guidExtra);
        // From here the cassette has two sheets. The second carries only a file name, enough to
        // recognise it in the formats that store more than one sheet.
        c.pAddPaperSpace()->m_Settings.m_strDrawingFile = "Second.dxf";
    }

    // Writes the cassette at the given format and reads the bytes into a new one. The result
    // belongs to m_aLoaded, so it and its sheets stay valid until the fixture is destroyed, even
    // when a test makes several round trips.
    CRCassette* pRoundTrip(CRCassette& c, short nFormat, std::vector<BYTE>* pBytes = nullptr)
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { c.Serialize(ar); });
        auto* pLoaded = new CRCassette;
        // Ownership is taken before reading, so the cassette is freed even if the read fails.
        m_aLoaded.emplace_back(pLoaded);
        // This is EXPECT and not ASSERT because ASSERT can only be used in a function returning
        // void. After a failed read the caller therefore still gets a cassette, perhaps only
        // partly filled.
        EXPECT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { pLoaded->Serialize(ar); })) << nFormat;
        if (pBytes != nullptr)
            *pBytes = aBytes;
        return pLoaded;
    }

    CKapDoc m_doc;
    // Declared after m_doc because it takes its address; members are destroyed in reverse order,
    // so the scope ends while the document still exists.
    CForcedDocScope m_forced{&m_doc};
    // These cassettes are freed with the fixture, which happens after TearDown has deleted the
    // trusses and braces. Destroying a cassette must therefore not follow its member or brace
    // links.
    std::vector<std::unique_ptr<CRCassette>> m_aLoaded;
    GUID m_guidExtra{0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
};
} // namespace

TEST_F(CassetteStorageTest, EveryFieldComesBackAtTheFormatsThatHoldIt)
{
    CRCassette c;
    vFill(c);
    struct Case
    {
        // Each row gives a format and the groups of fields it holds. Where a flag is false the
        // loaded cassette must show the value it was constructed with, not the one vFill set.
        short nFormat;
        bool bBraces, bMacro, bDimBO, bSymbolFields;
        // The rows for 569 and 570 are neighbours on purpose: at 569 only the first sheet
        // survives, at 570 both do.
        size_t nSheets;
        bool bSheetSettings;
    } aCases[] = {
        {516, true, false, false, false, 1, false}, {529, true, true, false, false, 1, false},
        {540, true, true, true, false, 1, false},   {541, true, true, true, false, 1, false},
        {546, true, true, true, false, 1, true},    {554, true, true, true, true, 1, true},
        {569, true, true, true, true, 1, true},     {570, true, true, true, true, 2, true},
        {589, true, true, true, true, 2, true},
    };
    for (const Case& k : aCases)
    {
        CRCassette* p = pRoundTrip(c, k.nFormat);
        SCOPED_TRACE(k.nFormat);
        ASSERT_EQ(p->m_aPnts.GetSize(), 4);
        EXPECT_DOUBLE_EQ(p->m_aPnts[2].y, 1200.0);
        EXPECT_EQ(p->m_csMark, "TKC7");
        EXPECT_EQ(p->m_nLayer, 3);
        ASSERT_EQ(p->m_arMembers.GetSize(), 2);
        // Identity and order are both checked: the list must read truss 2, then truss 0, as vFill
        // added them.
        EXPECT_EQ(p->m_arMembers[0], pTruss(2));
        EXPECT_EQ(p->m_arMembers[1], pTruss(0));
        ASSERT_EQ(p->m_arBraces.GetSize(), k.bBraces ? 1 : 0);
        EXPECT_EQ(p->m_arBraces[0], pBrace(1));
        ASSERT_EQ(p->m_arOversail.GetSize(), 4);
        EXPECT_DOUBLE_EQ(p->m_arOversail[1], 25.0);
        EXPECT_EQ(p->m_bMacroDetails, k.bMacro);
        EXPECT_DOUBLE_EQ(p->m_dDimA, k.bMacro ? 11.0 : 0.0);
        EXPECT_DOUBLE_EQ(p->m_dDimBO, k.bDimBO ? 14.0 : 0.0);
        // The constructed side detail is 1, not 0, so at format 516, which lacks the macro fields,
        // 1 is expected where 6 was set.
        EXPECT_EQ(p->m_nSideDetail3, k.bMacro ? 6 : 1);
        EXPECT_DOUBLE_EQ(p->m_dSideInset4, k.bMacro ? 45.0 : 0.0);
        // Without the symbol fields the size stays at its constructed 100 and the colour at 0; 250
        // and RGB(10, 20, 30) appear from the 554 row on.
        EXPECT_EQ(p->m_nSymbolSize, k.bSymbolFields ? 250 : 100);
        EXPECT_EQ(p->m_crSymbolColor, k.bSymbolFields ? RGB(10, 20, 30) : 0u);
        ASSERT_EQ(p->m_arPaperSpaces.size(), k.nSheets);
        const CCassettePaperSpace* pSheet = p->m_arPaperSpaces.front();
        // The back pointers must lead to the loaded objects: the sheet to its new cassette, and
        // the settings to that sheet. Neither may still point to the cassette that was written.
        EXPECT_EQ(pSheet->pGetOwner(), p);
        EXPECT_EQ(pSheet->m_Settings.m_pOwner, pSheet);
        EXPECT_EQ(pSheet->m_Settings.m_strDrawingFile, k.bSheetSettings ? "Frame.dxf" : "");
        // The spare flag is stored from 543 on.
        EXPECT_EQ(pSheet->m_bSpare, k.nFormat < 543);
        if (k.nSheets == 2)
            EXPECT_EQ(p->m_arPaperSpaces[1]->m_Settings.m_strDrawingFile, "Second.dxf");
    }
}

TEST_F(CassetteStorageTest, TheSymbolSwitchOfTheMiddleFormatsFollowsTheFirstView)
{
    CRCassette c;
    vFill(c);
    // Without a view a stored 1 reads as On and a stored 0 as Off.
    for (int nMode : {0, 1, 2})
    {
        // Format 553 keeps one switch, not the mode itself, so only mode 1 is written as on. Modes
        // 0 and 2 are both written as off and both come back as 2, which means a 0 does not
        // survive the trip.
        c.m_nSymbolMode = nMode;
        std::vector<BYTE> aBytes;
        CRCassette* p = pRoundTrip(c, 553, &aBytes);
        EXPECT_EQ(p->m_nSymbolMode, nMode == 1 ? 1 : 2) << nMode;
        // The size was 250 when written; 553 has no place for it, so the constructed 100 is what
        // remains.
        EXPECT_EQ(p->m_nSymbolSize, 100);
    }
    // Format 519 has no switch: the mode stays as constructed.
    c.m_nSymbolMode = 1;
    EXPECT_EQ(pRoundTrip(c, 519)->m_nSymbolMode, 0);
}

TEST_F(CassetteStorageTest, LinksOutsideTheProjectAreWrittenAsMinusOneAndSkippedOnReading)
{
    CRCassette c;
    vFill(c);
    // This truss is never added to the document's list, so it has no position to be stored as.
    CRTruss stray(&m_doc, nGetFlatTypeIndex(8, 0));
    // Put in the middle, the stray truss makes the list 2, stray, 0. After reading, the gap must
    // be closed to 2, 0 with no null entry left between them.
    c.m_arMembers.InsertAt(1, &stray);
    CRCassette* p = pRoundTrip(c, 589);
    ASSERT_EQ(p->m_arMembers.GetSize(), 2);
    EXPECT_EQ(p->m_arMembers[0], pTruss(2));
    EXPECT_EQ(p->m_arMembers[1], pTruss(0));
    // Before format 413 no brace links are stored.
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 412, [&](CArchive& ar) {
        vSerializeCassetteLinks(ar, c.m_arMembers, c.m_arBraces);
    });
    // A four-byte count and three four-byte links make 16 bytes. The stray truss still takes up
    // its entry, so the stored count agrees with what follows, and nothing is written for the
    // brace although the cassette has one.
    EXPECT_EQ(aBytes.size(), 4u + 3u * 4u);
}

TEST_F(CassetteStorageTest, TheOlderLayoutIsReadAndCannotBeWritten)
{
    // Format 400: mark, border type and thickness, layer, colour record,
    // points, links; the oversail list from 387.
    CRCassette c;
    vFill(c);
    // The record is put together by hand because the cassette itself does not write this layout.
    // The archive holds no field names, so the order and the width of each value, such as short
    // for the line type and WORD for the thickness, must match the reader exactly.
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 400, [&](CArchive& ar) {
        ar << CString("OLD1") << short(4) << WORD(5) << int(2);
        c.m_BorderColor.Serialize(ar);
        c.m_aPnts.Serialize(ar);
        vSerializeCassetteLinks(ar, c.m_arMembers, c.m_arBraces);
        // The list is a WORD count followed by that many doubles. The 30.0 is the third of four,
        // hence entry 2 in the check below.
        ar << WORD(4) << 0.0 << 0.0 << 30.0 << 0.0;
    });
    CRCassette loaded;
    // Set to true beforehand so that the later check proves the read turns it off, rather than
    // just finding the constructed value.
    loaded.m_bMacroDetails = true;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 400, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.m_csMark, "OLD1");
    EXPECT_EQ(loaded.m_nLineType, 4);
    EXPECT_EQ(loaded.m_nThickness, 5);
    EXPECT_EQ(loaded.m_nLayer, 2);
    EXPECT_EQ(loaded.m_aPnts.GetSize(), 4);
    EXPECT_EQ(loaded.m_arMembers.GetSize(), 2);
    // The cassette had a brace when its links were written, but format 400 lies below 413, where
    // brace links begin.
    EXPECT_EQ(loaded.m_arBraces.GetSize(), 0);
    ASSERT_EQ(loaded.m_arOversail.GetSize(), 4);
    EXPECT_DOUBLE_EQ(loaded.m_arOversail[2], 30.0);
    EXPECT_FALSE(loaded.m_bMacroDetails);
    // One format below the first row of the table of formats above, storing throws instead of
    // writing a record. Reading goes further back than writing does.
    EXPECT_AFX_THROW(aStoreInDoc(m_doc, 515, [&](CArchive& ar) { c.Serialize(ar); }), CArchiveException);
}

TEST_F(CassetteStorageTest, SheetSettingsAndPanelsKeepTheirFormatGates)
{
    CRCassette c;
    vFill(c);
    CCassettePaperSpace* pSheet = c.m_arPaperSpaces.front();
    // A text panel laid out on the default panel and on the extra one.
    pSheet->m_LaidOut.SetFlag(2, true);
    auto* pDefaultText = new RichText;
    pDefaultText->m_ptAnchor = CGPoint(5, 6);
    pSheet->m_mapTextPanels[GUID{}] = pDefaultText;
    auto* pExtraText = new RichText;
    pExtraText->m_ptAnchor = CGPoint(7, 8);
    pSheet->m_mapTextPanels[m_guidExtra] = pExtraText;

    // Pointers from earlier round trips stay usable beside later ones, because m_aLoaded keeps
    // every loaded cassette.
    const CCassettePaperSpace* p589 = pRoundTrip(c, 589)->m_arPaperSpaces.front();
    EXPECT_EQ(p589->m_Settings.m_nPaperSize, 9);
    EXPECT_FALSE(p589->m_Settings.m_bLandscape);
    EXPECT_EQ(p589->m_Settings.m_strArrangementName, "Line 2");
    EXPECT_TRUE(p589->m_Settings.m_CassetteView.m_bTrussMarks);
    EXPECT_EQ(p589->m_Settings.m_DeckingView.m_nListKind, 2);
    EXPECT_FALSE(p589->m_Settings.m_ProfileView.m_bRimBoards);
    EXPECT_FALSE(p589->m_Settings.m_PanelTypes.IsFlagSet(3));
    EXPECT_TRUE(p589->m_Settings.m_PanelTypes.IsFlagSet(4));
    ASSERT_EQ(p589->m_Settings.m_aPanels.size(), 1u);
    EXPECT_TRUE(p589->m_Settings.bGetTrussMarks(GUID{}));
    // Neither the fallback nor the default view has this switch on, so true can only have come
    // from the extra panel's own settings.
    EXPECT_TRUE(bGetCassetteViewFlag(p589->m_Settings, p589->m_Settings.m_CassetteView, m_guidExtra,
                                     &CCassetteViewSettings::m_bDiagonalDims, false));
    EXPECT_DOUBLE_EQ(p589->m_rcSheet.bottom, 4.0);
    ASSERT_EQ(p589->m_mapTextPanels.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<RichText*>(p589->m_mapTextPanels.at(m_guidExtra))->m_ptAnchor.y, 8.0);
    ASSERT_EQ(p589->m_aLaidOutPanels.size(), 1u);
    EXPECT_TRUE(IsEqualGUID(p589->m_aLaidOutPanels[0], m_guidExtra));

    // Before 569 the maps hold only the default panel, without keys, and
    // there is no list of extra panels.
    const CCassettePaperSpace* p560 = pRoundTrip(c, 560)->m_arPaperSpaces.front();
    ASSERT_EQ(p560->m_mapTextPanels.size(), 1u);
    // The anchors tell the two texts apart: x 5 is the default panel's text, x 7 would be the
    // extra panel's.
    EXPECT_DOUBLE_EQ(static_cast<RichText*>(p560->m_mapTextPanels.at(GUID{}))->m_ptAnchor.x, 5.0);
    EXPECT_TRUE(p560->m_Settings.m_aPanels.empty());
    EXPECT_TRUE(p560->m_aLaidOutPanels.empty());

    // 546 keeps the panel types beside the laid-out flags and has neither
    // paper size, landscape flag nor arrangement name.
    const CCassettePaperSpace* p546 = pRoundTrip(c, 546)->m_arPaperSpaces.front();
    EXPECT_FALSE(p546->m_Settings.m_PanelTypes.IsFlagSet(3));
    // 12 and landscape are the constructed values, left in place because nothing was read over
    // them; vFill had set 9 and portrait.
    EXPECT_EQ(p546->m_Settings.m_nPaperSize, 12);
    EXPECT_TRUE(p546->m_Settings.m_bLandscape);
    EXPECT_EQ(p546->m_Settings.m_strArrangementName, "");
    EXPECT_EQ(p546->m_Settings.m_strDrawingFile, "Frame.dxf");

    // The default panel laid out without its flag set is skipped on reading.
    pSheet->m_LaidOut.SetFlag(2, false);
    const CCassettePaperSpace* pNoDefault = pRoundTrip(c, 589)->m_arPaperSpaces.front();
    // Only the extra panel's text is left, although the map that was written still held both.
    ASSERT_EQ(pNoDefault->m_mapTextPanels.size(), 1u);
    EXPECT_EQ(pNoDefault->m_mapTextPanels.count(m_guidExtra), 1u);
}

TEST_F(CassetteStorageTest, FormatsOf542To544LayOutTheirPanelsAgain)
{
    CRCassette c;
    vFill(c);
    CCassettePaperSpace* pSheet = c.m_arPaperSpaces.front();
    pSheet->m_LaidOut.SetFlag(2, true);
    pSheet->m_mapTextPanels[GUID{}] = new RichText;
    // One flag alone is left set, so the check after reading can tell the stored choice of panel
    // types from a full set.
    pSheet->m_Settings.m_PanelTypes.vClearAll();
    pSheet->m_Settings.m_PanelTypes.SetFlag(1, true);
    const CCassettePaperSpace* p = pRoundTrip(c, 544)->m_arPaperSpaces.front();
    // The text panel was written, yet the loaded sheet has neither the panel nor its laid-out
    // flag. Only the choice of panel types is carried over.
    EXPECT_TRUE(p->m_mapTextPanels.empty());
    EXPECT_FALSE(p->m_LaidOut.IsFlagSet(2));
    EXPECT_TRUE(p->m_Settings.m_PanelTypes.IsFlagSet(1));
    EXPECT_FALSE(p->m_Settings.m_PanelTypes.IsFlagSet(0));
}

TEST_F(CassetteStorageTest, TheDocumentStoresDeckingLinksFrom530)
{
    auto* pFirst = new CRCassette;
    auto* pSecond = new CRCassette;
    m_doc.pGetCassetteAr()->Add(pFirst);
    m_doc.pGetCassetteAr()->Add(pSecond);
    auto* pArea = new CRDeckingBoundary;
    // A first area that nobody uses pushes pArea to position 1, so a link wrongly read as 0 would
    // give a different area.
    m_doc.pGetDeckingBoundaryAr()->Add(new CRDeckingBoundary);
    m_doc.pGetDeckingBoundaryAr()->Add(pArea);
    pSecond->m_pDecking = pArea;
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 530, [&](CArchive& ar) { m_doc.vSerializeCassetteBoundaries(ar); });
    // Two cassettes take four bytes each, including the one that has no decking.
    ASSERT_EQ(aBytes.size(), 8u);
    // Cleared so that the link found afterwards must come from the bytes and not from the
    // assignment above.
    pSecond->m_pDecking = nullptr;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 530, aBytes, [&](CArchive& ar) { m_doc.vSerializeCassetteBoundaries(ar); }));
    EXPECT_EQ(pFirst->pGetDecking(), nullptr);
    EXPECT_EQ(pSecond->pGetDecking(), pArea);
    // A file of format 529 holds no links.
    EXPECT_TRUE(aStoreInDoc(m_doc, 529, [&](CArchive& ar) { m_doc.vSerializeCassetteBoundaries(ar); }).empty());
    // The default sheet settings write nothing below 546.
    EXPECT_TRUE(aStoreInDoc(m_doc, 545, [&](CArchive& ar) {
        m_doc.pGetCassettePaperSpaceSettings()->Serialize(ar);
    }).empty());
    // The lifting straps: a count of 1, the GUID and the quantity.
    const GUID guidStrap{7, 8, 9, {1, 1, 1, 1, 1, 1, 1, 1}};
    m_doc.pGetCassetteAncillaries()->vSetItem(0, guidStrap);
    // A return of false means the quantity was taken: the 6.0 set here is read back at the end of
    // the test. True means it was refused, as for index 1, which has no item and goes on answering
    // 0.
    EXPECT_FALSE(m_doc.pGetCassetteAncillaries()->bSetQuantity(0, 6.0));
    EXPECT_TRUE(m_doc.pGetCassetteAncillaries()->bSetQuantity(1, 9.0));
    EXPECT_DOUBLE_EQ(m_doc.pGetCassetteAncillaries()->dGetQuantity(1), 0.0);
    aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { m_doc.pGetCassetteViewSettings()->Serialize(ar); });
    // The count takes 4 bytes, the GUID 16 and the quantity, a double, 8: 28 in all.
    EXPECT_EQ(aBytes.size(), 4u + 16u + 8u);
    // Reading into separate settings, not those of the document, keeps the values already set
    // there from hiding a failed read.
    CRCassetteViewSettings viewSettings;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { viewSettings.Serialize(ar); }));
    GUID guidRead{};
    viewSettings.m_Ancillaries.GetItem(0, guidRead);
    EXPECT_TRUE(IsEqualGUID(guidRead, guidStrap));
    EXPECT_DOUBLE_EQ(viewSettings.m_Ancillaries.dGetQuantity(0), 6.0);
    // Format 527 keeps the defaults.
    EXPECT_TRUE(aStoreInDoc(m_doc, 527, [&](CArchive& ar) { viewSettings.Serialize(ar); }).empty());
}

// A cassette added to the project takes the project's sheet settings and,
// when they name a production arrangement, one more sheet for each sheet
// the production system has for it, numbered from 1 until it has no more.
TEST_F(CassetteStorageTest, AnAddedCassetteGetsASheetForEachSheetOfTheProductionArrangement)
{
    CCassettePaperSpaceSettingsData first, second;
    first.m_nPaperSize = 7;
    second.m_nPaperSize = 9;
    // The registration is made through a static call and is not part of the fixture, so it would
    // outlast this test. The clearing at the end takes it away again; the checks between are
    // EXPECTs, so a failed one does not skip it.
    VantorLink::vRegisterArrangement("Line 5", {first, second});
    const struct
    {
        const char* pszName;
        const char* pszArrangement;
        std::vector<int> aSizes;
    } aCases[] = {{"no arrangement", "", {4}},
                  {"an arrangement the production system lacks", "Line 6", {4}},
                  {"two sheets", "Line 5", {4, 7, 9}}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The first sheet takes size 4 from the project, and the arrangement's own sheets follow
        // in the order registered. That makes 4, 7, 9 for the arrangement with two sheets, and 4
        // alone when none is named or found.
        m_doc.pGetCassettePaperSpaceSettings()->m_nPaperSize = 4;
        m_doc.pGetCassettePaperSpaceSettings()->m_strArrangementName = c.pszArrangement;
        auto* pCassette = new CRCassette;
        pCassette->vAdd(&m_doc);
        std::vector<int> aSizes;
        for (const CCassettePaperSpace* pSheet : pCassette->m_arPaperSpaces)
            aSizes.push_back(pSheet->m_Settings.m_nPaperSize);
        EXPECT_EQ(aSizes, c.aSizes);
        // The cassette is taken out of the document before it is deleted; otherwise TearDown would
        // delete the same pointer again.
        pCassette->vRemove(&m_doc);
        delete pCassette;
    }
    VantorLink::vClearArrangements();
    m_doc.pGetCassettePaperSpaceSettings()->m_strArrangementName = "";
}

TEST_F(CassetteStorageTest, APointReferenceAnswersTheOutlinePointAtTheMembersLevel)
{
    CRCassette c;
    vFill(c);
    // The far end's oversail moves the corners at x 4000 out to 4025.
    EXPECT_EQ(c.pGetID(CGPoint(4000, 1200)), nullptr);
    // The caller owns the returned reference. The pick is 0.3 and 0.2 away from the corner and
    // still finds it, while the point read back is the corner itself, x 4025.0, and not the place
    // picked.
    std::unique_ptr<CRID> pId(c.pGetID(CGPoint(4025.3, 1199.8)));
    ASSERT_NE(pId, nullptr);
    auto* pCassetteId = dynamic_cast<CRIDCassette*>(pId.get());
    ASSERT_NE(pCassetteId, nullptr);
    EXPECT_TRUE(pId->bIsValid());
    CGPoint p;
    pId->GetPnt(p);
    EXPECT_DOUBLE_EQ(p.x, 4025.0);
    EXPECT_DOUBLE_EQ(p.z, 11.0);
    // The middle of the outline is near no corner, so there is nothing to refer to.
    EXPECT_EQ(c.pGetID(CGPoint(2000, 600)), nullptr);
    // The outline has corners 0 to 3, so 4 is the first index past the end. The reference can be
    // built, but it reports itself invalid.
    CRIDCassette outside(&c, 4);
    EXPECT_FALSE(outside.bIsValid());
}

TEST_F(CassetteStorageTest, AssignmentDeepCopiesThePaperSpacesAndACopyStartsWithOneEmptySheet)
{
    CRCassette c;
    vFill(c);
    // The copy constructor does not take over the sheets: the source has two, and the copy has a
    // single new one without a drawing file. Assignment, further down, copies both.
    CRCassette copy(c);
    ASSERT_EQ(copy.m_arPaperSpaces.size(), 1u);
    EXPECT_EQ(copy.m_arPaperSpaces[0]->m_Settings.m_strDrawingFile, "");
    EXPECT_EQ(copy.pGetDecking(), nullptr);
    CRCassette assigned;
    assigned = c;
    ASSERT_EQ(assigned.m_arPaperSpaces.size(), 2u);
    EXPECT_NE(assigned.m_arPaperSpaces[0], c.m_arPaperSpaces[0]);
    // The copied sheet has to name the new cassette as its owner; a plain copy of the pointer
    // would leave it tied to the source.
    EXPECT_EQ(assigned.m_arPaperSpaces[0]->pGetOwner(), &assigned);
    EXPECT_EQ(assigned.m_arPaperSpaces[1]->m_Settings.m_strDrawingFile, "Second.dxf");
    EXPECT_EQ(assigned.m_arMembers.GetSize(), 2);
    EXPECT_EQ(assigned.m_csMark, "TKC7");
}

// A sheet copied with its cassette takes copies of the other sheet's own
// drawing and groups, each of its own class, in place of what it held; the
// panels are laid out afresh, never shared.
TEST_F(CassetteStorageTest, ACopiedSheetTakesCopiesOfTheDrawingAndGroupsAndNoPanel)
{
    CRCassette c;
    CCassettePaperSpace* pSheet = c.m_arPaperSpaces.front();
    auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(100, 0));
    // The two objects differ in class, so a copy that turned them into one common class would fail
    // the comparison of runtime classes.
    auto* pDim = new CRMLine;
    pSheet->m_aSheetObjects.Add(pLine);
    pSheet->m_aSheetObjects.Add(pDim);
    auto* pGroup = new CRGroupObject;
    pGroup->m_strName = "Frame";
    pGroup->vAddMember(new CRLine(CGPoint(0, 0), CGPoint(0, 50)), false);
    pGroup->vAddMember(new CRLine(CGPoint(0, 50), CGPoint(50, 50)), false);
    pSheet->m_aGroups.Add(pGroup);
    // This text panel is there only to show that it does not reach the copy.
    pSheet->m_mapTextPanels[m_guidExtra] = new RichText;

    // An ASSERT that fails in here leaves only the lambda, not the test, so both calls below are
    // carried out whatever the first one finds.
    auto vExpectCopies = [&](CCassettePaperSpace& copy) {
        ASSERT_EQ(copy.m_aSheetObjects.GetSize(), 2);
        for (INT_PTR i = 0; i < 2; ++i)
        {
            CObject* pOriginal = pSheet->m_aSheetObjects.GetAt(i);
            CObject* pCopy = copy.m_aSheetObjects.GetAt(i);
            EXPECT_NE(pCopy, pOriginal) << i;
            EXPECT_EQ(pCopy->GetRuntimeClass(), pOriginal->GetRuntimeClass()) << i;
        }
        ASSERT_EQ(copy.m_aGroups.GetSize(), 1);
        auto* pCopiedGroup = dynamic_cast<CRGroupObject*>(copy.m_aGroups.GetAt(0));
        ASSERT_NE(pCopiedGroup, nullptr);
        EXPECT_NE(pCopiedGroup, pGroup);
        EXPECT_EQ(pCopiedGroup->m_strName, CString("Frame"));
        ASSERT_EQ(pCopiedGroup->pGetMembers()->GetCount(), 2);
        // The group's members must be new objects too; a copy that listed the original lines would
        // have two groups holding the same ones.
        EXPECT_NE(pCopiedGroup->pGetMembers()->GetHead(), pGroup->pGetMembers()->GetHead());
        EXPECT_TRUE(copy.m_mapTextPanels.empty());
    };
    CRCassette assigned;
    assigned = c;
    ASSERT_EQ(assigned.m_arPaperSpaces.size(), 1u);
    vExpectCopies(*assigned.m_arPaperSpaces.front());

    // A sheet that held a drawing of its own gives it up for the copies.
    CCassettePaperSpace other(nullptr);
    // What the sheet already holds shows whether the copy replaces or appends: appending would
    // give three objects and two groups instead of the expected two and one.
    other.m_aSheetObjects.Add(new CRLine(CGPoint(5, 5), CGPoint(6, 6)));
    other.m_aGroups.Add(new CRGroupObject);
    other.vCopyFrom(*pSheet);
    vExpectCopies(other);
}

TEST_F(CassetteStorageTest, AProjectWithCassettesReadsBackWhole)
{
    auto* pCassette = new CRCassette;
    vFill(*pCassette);
    m_doc.pGetCassetteAr()->Add(pCassette);
    auto* pArea = new CRDeckingBoundary;
    m_doc.pGetDeckingBoundaryAr()->Add(pArea);
    pCassette->m_pDecking = pArea;
    m_doc.pGetDefaultCassette()->m_csMark = "TPL1";
    m_doc.pGetCassettePaperSpaceSettings()->m_strArrangementName = "Line 9";
    m_doc.pGetCassetteAncillaries()->bSetQuantity(0, 3.0);
    // The three formats fall on different sides of two gates: the default cassette's mark is kept
    // at 589 and 550 but not at 531, and so is the arrangement name.
    for (short nFormat : {short(589), short(550), short(531)})
    {
        SCOPED_TRACE(nFormat);
        // The settings are written before the body, and the reading below must keep to the same
        // order, since both share one stream.
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) {
            m_doc.vSerializeProjectSettings(ar, false);
            m_doc.vSerializeBody(ar);
        });
        CKapDoc read;
        // The new document gets a scope of its own inside the fixture's. It is declared after the
        // document, so it ends first on each pass of the loop.
        CForcedDocScope forced(&read);
        EXPECT_TRUE(bLoadFromDoc(read, nFormat, aBytes, [&](CArchive& ar) {
            read.vSerializeProjectSettings(ar, false);
            read.vSerializeBody(ar);
        }));
        ASSERT_EQ(read.pGetCassetteAr()->GetSize(), 1);
        auto* pRead = dynamic_cast<CRCassette*>(read.pGetCassetteAr()->GetAt(0));
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_csMark, "TKC7");
        ASSERT_EQ(pRead->m_arMembers.GetSize(), 2);
        // The links must lead to the trusses of the document just read, not to those of m_doc that
        // were linked when it was written.
        EXPECT_EQ(pRead->m_arMembers[0], read.pGetTrussAr()->GetAt(2));
        ASSERT_EQ(pRead->m_arBraces.GetSize(), 1);
        EXPECT_EQ(pRead->m_arBraces[0], read.pGetBraceAr()->GetAt(1));
        EXPECT_EQ(pRead->pGetDecking(), read.pGetDeckingBoundaryAr()->GetAt(0));
        // Below 532 the default cassette keeps the mark it was constructed with, TKC1.
        EXPECT_EQ(read.pGetDefaultCassette()->m_csMark, nFormat >= 532 ? "TPL1" : "TKC1");
        EXPECT_EQ(read.pGetCassettePaperSpaceSettings()->m_strArrangementName, nFormat >= 550 ? "Line 9" : "");
        EXPECT_DOUBLE_EQ(read.pGetCassetteAncillaries()->dGetQuantity(0), 3.0);
        CKapDoc::vDeleteAll(*read.pGetCassetteAr());
    }
}

TEST_F(CassetteStorageTest, PrintingTakesTheCassetteItsMembersBracesAndTheLinesOnThemOnly)
{
    CRCassette c;
    vFill(c);
    CRCassette other;
    // The second cassette has the same members and braces, so what sets the two apart for the
    // lines is only which cassette their ends refer to.
    vFill(other);
    auto* pOwn = new CRMLine;
    pOwn->m_MPointAr.Add(new CRMPointEnd(new CRIDCassette(&c, 0)));
    pOwn->m_MPointAr.Add(new CRMPointEnd(new CRIDCassette(&c, 1)));
    // One end lies on c and the other on the second cassette. A line counts as the cassette's own
    // only when none of its ends is elsewhere, so this one is left out.
    auto* pShared = new CRMLine;
    pShared->m_MPointAr.Add(new CRMPointEnd(new CRIDCassette(&c, 0)));
    pShared->m_MPointAr.Add(new CRMPointEnd(new CRIDCassette(&other, 1)));
    // The shared line comes first, so the search has to pass over it and carry on to find the
    // cassette's own line.
    m_doc.pGetMLineAr()->Add(pShared);
    m_doc.pGetMLineAr()->Add(pOwn);
    CObArray aObjects;
    vGetCassettePrintObjects(&c, aObjects);
    // One cassette, two members, one brace and one line make five, in that order, with the members
    // in the cassette's own order and not the document's.
    ASSERT_EQ(aObjects.GetSize(), 5);
    EXPECT_EQ(aObjects[0], &c);
    EXPECT_EQ(aObjects[1], pTruss(2));
    EXPECT_EQ(aObjects[2], pTruss(0));
    EXPECT_EQ(aObjects[3], pBrace(1));
    EXPECT_EQ(aObjects[4], pOwn);
    // TearDown does not empty the list of lines. They are deleted here while the two cassettes
    // their ends were built on still exist.
    CKapDoc::vDeleteAll(*m_doc.pGetMLineAr());
}

// The panels are written in the order of their GUIDs' registry texts; the
// map orders them without writing the texts, so each pair of a table of
// GUIDs differing in every field, high digits and low, must sort as its
// texts do.
TEST(PanelOrder, GuidsSortAsTheirRegistryTexts)
{
    // The values around 9 and A catch a comparison of raw memory: on a little-endian machine
    // 0x9FFFFFFF is stored as FF FF FF 9F and 0xA0000000 as 00 00 00 A0, so bytewise the first
    // would sort after the second, while its text sorts before it.
    const GUID aGuids[] = {
        {},
        {0x00000001, 0, 0, {}},
        {0x9FFFFFFF, 0, 0, {}},
        {0xA0000000, 0, 0, {}},
        {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x12345678, 0x0009, 0, {}},
        {0x12345678, 0x000A, 0, {}},
        {0x12345678, 0xA000, 0x0001, {}},
        {0x12345678, 0xA000, 0xF000, {}},
        {0x12345678, 0xA000, 0xF000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A}},
        {0x12345678, 0xA000, 0xF000, {0x09, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0x12345678, 0xA000, 0xF000, {0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    auto strText = [](const GUID& g) {
        OLECHAR sz[40] = {};
        StringFromGUID2(g, sz, 40);
        // The text is 38 characters long with its braces, and the terminating null is left off.
        // Narrowing each character loses nothing, because the text is plain ASCII.
        return std::string(sz, sz + 38);
    };
    const CRGuidTextLess less;
    // The twelve GUIDs give 144 ordered pairs. Each pair is tried both ways round, and each GUID
    // against itself, where the answer must be false as std::map requires.
    for (const GUID& a : aGuids)
        for (const GUID& b : aGuids)
            EXPECT_EQ(less(a, b), strText(a) < strText(b)) << strText(a) << " " << strText(b);
}

// A panel's view switch is looked up by its GUID: the null GUID is the
// default settings even when a panel has it; the first of two equal GUIDs
// answers; a panel of another kind or an unknown GUID gives the fallback, and
// a switch set on it changes nothing.
TEST(CassetteViewLookup, APanelSwitchIsTheFirstPanelOfItsGuidAndKindOrTheFallback)
{
    const GUID guidA = {0x11, 0x22, 0x33, {1, 2, 3, 4, 5, 6, 7, 8}};
    const GUID guidDecking = {0x44, 0x55, 0x66, {8, 7, 6, 5, 4, 3, 2, 1}};
    const GUID guidUnknown = {0x77, 0, 0, {0, 0, 0, 0, 0, 0, 0, 9}};
    CCassettePaperSpaceSettingsData settings;
    settings.m_aPanels.emplace_back(ePanelCassette, GUID{});
    settings.m_aPanels.emplace_back(ePanelCassette, guidA);
    settings.m_aPanels.emplace_back(ePanelCassette, guidA);
    settings.m_aPanels.emplace_back(ePanelDecking, guidDecking);
    // Both helpers cast without checking, so the index must suit the kind: 0 to 2 are cassette
    // panels and 3 is the decking panel.
    auto cassette = [&](size_t i) { return static_cast<CCassetteViewSettings*>(settings.m_aPanels[i].m_pSettings.get()); };
    auto decking = [&](size_t i) { return static_cast<CDeckingViewSettings*>(settings.m_aPanels[i].m_pSettings.get()); };
    settings.m_CassetteView.m_bDiagonalDims = true;
    cassette(0)->m_bDiagonalDims = false;
    cassette(1)->m_bDiagonalDims = true;
    cassette(2)->m_bDiagonalDims = false;
    decking(3)->m_bDiagonalDims = true;
    settings.m_DeckingView.m_bDiagonalDims = false;
    // Each row is set so that settings other than the right ones give the
    // other answer.
    struct Case
    {
        const char* szName;
        GUID guid;
        bool bExpected;
    };
    const Case aCases[] = {
        {"the null GUID reads the defaults, not the null-GUID panel", GUID{}, true},
        {"the first of two panels with one GUID answers", guidA, true},
        {"a decking panel asked for a cassette switch gives the fallback", guidDecking, false},
        {"an unknown GUID gives the fallback", guidUnknown, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(bGetCassetteViewFlag(settings, settings.m_CassetteView, c.guid, &CCassetteViewSettings::m_bDiagonalDims,
                                       false),
                  c.bExpected);
    }
    // The same table for the decking form: the decking panel answers, a
    // cassette panel gives the fallback.
    EXPECT_TRUE(bGetDeckingViewFlag(settings, settings.m_DeckingView, guidDecking, &CDeckingViewSettings::m_bDiagonalDims, false));
    // The decking defaults have the switch off, so the true expected here shows that the defaults
    // were not used in place of the fallback. In the next line the two change roles: the fallback
    // is true and the defaults must win.
    EXPECT_TRUE(bGetDeckingViewFlag(settings, settings.m_DeckingView, guidA, &CDeckingViewSettings::m_bDiagonalDims, true));
    EXPECT_FALSE(bGetDeckingViewFlag(settings, settings.m_DeckingView, GUID{}, &CDeckingViewSettings::m_bDiagonalDims, true));

    // Setting: the null GUID writes the defaults, not the null-GUID panel;
    // the first panel of a GUID takes it; a decking panel takes nothing.
    vSetCassetteViewFlag(settings, settings.m_CassetteView, GUID{}, &CCassetteViewSettings::m_bCentreLineDims, true);
    EXPECT_TRUE(settings.m_CassetteView.m_bCentreLineDims);
    EXPECT_FALSE(cassette(0)->m_bCentreLineDims);
    vSetCassetteViewFlag(settings, settings.m_CassetteView, guidA, &CCassetteViewSettings::m_bCentreLineDims, true);
    EXPECT_TRUE(cassette(1)->m_bCentreLineDims);
    EXPECT_FALSE(cassette(2)->m_bCentreLineDims);
    const CCassettePaperSpaceSettingsData before = settings;
    vSetCassetteViewFlag(settings, settings.m_CassetteView, guidDecking, &CCassetteViewSettings::m_bCentreLineDims, true);
    // False is written because the defaults and the first panel of guidA now hold true; a write
    // that strayed to either would switch it off and be seen below.
    vSetCassetteViewFlag(settings, settings.m_CassetteView, guidUnknown, &CCassetteViewSettings::m_bCentreLineDims, false);
    EXPECT_EQ(settings.m_CassetteView.m_bCentreLineDims, before.m_CassetteView.m_bCentreLineDims);
    EXPECT_EQ(cassette(1)->m_bCentreLineDims, true);
}

// A sheet's drawing is converted as soon as a cassette of the open project
// takes it: the converter's settings and batch files go to the program
// folder the settings give, which for these tests lies on their own desk,
// never into the root folder of the machine where every other run reads them.
TEST_F(CassetteStorageTest, TheConverterFilesOfASheetsDrawingLieOnTheDesk)
{
    const char* pszDrives = std::getenv("KAPVIEWER_DRIVES");
    // The environment must name the folder that holds the drives. The test stops here without it,
    // since building a std::string from a null pointer is undefined.
    ASSERT_NE(pszDrives, nullptr);
    // Searching with rfind from position 0 succeeds only when the path begins with the prefix. The
    // added slash keeps a folder whose name merely starts with the same letters from matching.
    for (const CString& strFile : {CImportedObject::strGetBatchFile(), CImportedObject::strGetSettingsFile()})
        EXPECT_EQ(KvToHostPath(strFile).rfind(std::string(pszDrives) + "/", 0), 0u) << strFile;
}
