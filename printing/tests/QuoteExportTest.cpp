// The quotation export file as the outside quotation tools read it: the
// whole file byte for byte, and the counts that its readers rely on.
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/RObAr.h"
#include "floor/CassetteAncillaries.h"
#include "floor/RCassette.h"
#include "floor/RDeckingInventory.h"
#include "printing/QuoteQuantities.h"
#include "printing/RQuoteExport.h"
#include "printing/tests/ListTestSupport.h"
#include "runtime/AppUtils.h"
#include "platform/win32/WinProfile.h"
#include "runtime/SettingsFiles.h"
#include "trussprops/RQuoRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quoteexporttest {

// Builds small projects in a test document, exports them, and checks the resulting quotation file
// either as a whole or key by key. Helpers add trusses, braces and roof lines to the document; the
// export then collects them and writes tmp/quote.zqi in the job folder. The document's arrays hold
// plain pointers, while braces and roof lines belong to the fixture, so teardown empties those
// arrays before the objects are destroyed. Settings such as the stock length or the number of
// roofs have to be in place before the export, since they shape what is written.
class QuoteExportTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // The folder for the export is made after the base class has set up the job. An existing
        // folder is no error.
        std::filesystem::create_directories(Host("tmp"));
    }
    void TearDown() override
    {
        // RemoveAll drops the pointers without deleting the objects, which the fixture still owns.
        m_doc.pGetBraceAr()->RemoveAll();
        m_doc.pGetQuoRoofAr()->RemoveAll();
        // This list is reached through a free function and not through the document, so entries
        // left in it could show up in the next test's file.
        pGetQuoteMetalworkList()->clear();
        ListTest::TearDown();
    }
    // By default a truss has no group, one ply and the first layer. Members of other kinds, such
    // as valley trusses, are added through pAddMember directly.
    CRTruss* pAdd(const char* pszMark, const char* pszGroup = "", short nPlies = 1, int nLayer = 0)
    {
        CRTruss* p = pAddMember(pszMark, 0, 0);
        p->m_strGroup = pszGroup;
        p->m_nPlies = nPlies;
        p->m_nLayer = nLayer;
        return p;
    }
    // The brace runs along x from the origin, so its length is exactly dLength. The 22 by 97
    // section reappears in the piece lines and in the key of the bracing table.
    CRBrace* pAddBrace(double dLength, int nType = 0)
    {
        m_braces.push_back(std::make_unique<CRBrace>());
        CRBrace* p = m_braces.back().get();
        p->m_ptStart = CGPoint(0, 0, 0);
        p->m_ptEnd = CGPoint(dLength, 0, 0);
        p->m_nType = nType;
        p->m_dWidth = 22.0;
        p->m_dDepth = 97.0;
        m_doc.pGetBraceAr()->Add(p);
        return p;
    }
    CRQuoRoof* pAddRoofLine(int nKind, const char* pszAdjustment, const char* pszDescription)
    {
        m_lines.push_back(std::make_unique<CRQuoRoof>());
        CRQuoRoof* p = m_lines.back().get();
        p->vSetKind(nKind);
        p->m_strAdjustment = pszAdjustment;
        p->m_strDescription = pszDescription;
        m_doc.pGetQuoRoofAr()->Add(p);
        return p;
    }
    // Each call uses a fresh exporter on the document's current members, so a test can change the
    // project and export again.
    void Export() { CRQuoteExport().vWrite(Members()); }
    std::string FileText() const { return ReadHostFile(Host("tmp/quote.zqi")); }
    static CString Value(const char* pszSection, const char* pszKey)
    {
        return strGetProfileString(pszSection, pszKey, "<none>", "D:\\jobs\\house\\tmp\\quote.zqi");
    }

    // Owning pointers keep each object at its address when the vector grows, which the document's
    // arrays depend on.
    std::vector<std::unique_ptr<CRBrace>> m_braces;
    std::vector<std::unique_ptr<CRQuoRoof>> m_lines;
};

// The sections and keys in the order the readers expect, every value as
// text: a project of two plain marks, one group and no roof, walls, braces
// or decking.
TEST_F(QuoteExportTest, TheWholeFileHasTheReadersLayout)
{
    // Two trusses share the mark T1 and make one entry, so TrussCount is 2 for T1 and T2. The two
    // G7 trusses appear only in the Porch section, as one mark with a count of 2.
    pAdd("T1");
    pAdd("T1");
    pAdd("T2", "", 2);
    pAdd("G7", "Porch");
    pAdd("G7", "Porch");
    // Text 0 is written as Text1, and text 4 as JobNo. The texts left unset still get their keys,
    // with empty values.
    m_doc.vSetJobText(0, "Smith");
    m_doc.vSetJobText(4, "J-100");
    // The stock length shows up twice in the file: as the last field of the roof's Bracing line
    // and as MaxLength in the Bracing section.
    m_doc.pGetBraceSettings()->vSetMaxLength(4800.0);
    Export();
    // Sections without data still appear with zero counts or lengths. Layer and cassette sections
    // are absent here, because there is a single layer and no cassette. Line ends are CR LF, and
    // the comparison covers key order and number of decimals too.
    const std::string strExpected =
        "[General]\r\n"
        "TrussCount=2\r\n"
        "NoPro=1\r\n"
        "Truss1=T1\r\n"
        "Truss2=T2\r\n"
        "GroupCount=1\r\n"
        "Group1=Porch\r\n"
        "Text1=Smith\r\n"
        "Text2=\r\n"
        "Text3=\r\n"
        "Text4=\r\n"
        "JobNo=J-100\r\n"
        "CodeNo=\r\n"
        "DrawNo=\r\n"
        "TransCost=-1\r\n"
        "LayerCount=1\r\n"
        "Layer1=Standard\r\n"
        "[Porch]\r\n"
        "TrussCount=1\r\n"
        "Truss1=G7\r\n"
        "Count1=2\r\n"
        "[Roof]\r\n"
        "Ridge=0.000\r\n"
        "Eave=0.000\r\n"
        "Area=0.000\r\n"
        "Verge=0.000\r\n"
        "Arris=0.000\r\n"
        "Valley=0.000\r\n"
        "Ceiling=0.000\r\n"
        "AreaRed=0.000\r\n"
        "CeilingRed=0.000\r\n"
        "AgainstParapet=0.000\r\n"
        "Bracing=0.00,25.000000,100.000000,4800.000000\r\n"
        "PlywoodBracing=0.00,9.000000\r\n"
        "SteelBracing=0.00,2.000000,40.000000\r\n"
        "InsideCornerQty=0\r\n"
        "OutsideCornerQty=0\r\n"
        "Strongback=0.00,90.000000,35.000000,TR26\r\n"
        "RestraintStrap=0,0.00,30.000000,5.000000\r\n"
        "RestraintStrapNoggin=0.00,47.000000,72.000000\r\n"
        "PlasticShoe=0\r\n"
        "Count=0\r\n"
        "[QelOWClips]\r\n"
        "ClipsCount=0\r\n"
        "[PSTSScrews]\r\n"
        "PSTSScrewsCount=0\r\n"
        "[Wall]\r\n"
        "SideWallLength=0.000000\r\n"
        "HeadWallLength=0.000000\r\n"
        "SupportWallLength=0.000000\r\n"
        "InnerWallLength=0.000000\r\n"
        "OuterWallLength=0.000000\r\n"
        "FireWallLength=0.000000\r\n"
        "[Metalwork]\r\n"
        "Profit=0.000\r\n"
        "MetalworkCount=0\r\n"
        "[Valley]\r\n"
        "NoSet=0\r\n"
        "[Bracing]\r\n"
        "PiecesCount=0\r\n"
        "MaxLength=4800.000000\r\n"
        "BattenTrussIntersections=0\r\n"
        "[Decking]\r\n"
        "DeckingCount=0\r\n"
        "[DeckingAncillary]\r\n"
        "AncillaryCount=0\r\n";
    EXPECT_EQ(FileText(), strExpected);
}

TEST_F(QuoteExportTest, TrussesThatAllHaveAGroupAreCountedInTheirGroupsOnly)
{
    pAdd("A1", "Porch", 2);
    pAdd("A1", "Porch", 2);
    pAdd("B1", "Porch");
    // Integer 155 is the number of roofs and multiplies the counts: A1 gives 2 trusses x 2 plies x
    // 2 roofs = 8, and B1 gives 1 x 1 x 2 = 2.
    m_doc.pGetCommon()->vSetInt(155, 2);
    Export();
    EXPECT_EQ(Value("General", "TrussCount"), CString("0"));
    EXPECT_EQ(Value("General", "GroupCount"), CString("1"));
    EXPECT_EQ(Value("General", "Group1"), CString("Porch"));
    EXPECT_EQ(Value("Porch", "TrussCount"), CString("2"));
    EXPECT_EQ(Value("Porch", "Truss1"), CString("A1"));
    EXPECT_EQ(Value("Porch", "Count1"), CString("8")) << "two trusses of two plies on two roofs";
    EXPECT_EQ(Value("Porch", "Count2"), CString("2"));
}

TEST_F(QuoteExportTest, ABraceLongerThanTheStockIsCutIntoStockLengthsAndTheRest)
{
    pAdd("T1");
    m_doc.pGetBraceSettings()->vSetMaxLength(4800.0);
    // With 4800 in stock, the 5000 brace gives pieces of 4800 and 800, together 600 more than its
    // own length. The 3000 brace stays whole, so there are three pieces.
    pAddBrace(5000.0);
    pAddBrace(3000.0);
    Export();
    EXPECT_EQ(Value("Bracing", "PiecesCount"), CString("3"));
    EXPECT_EQ(Value("Bracing", "MaxLength"), CString("4800.000000"));
    std::vector<std::string> aPieces;
    // The piece keys count from 1. The texts are collected and sorted so that the test does not
    // depend on the order in which the export writes them.
    for (int i = 1; i <= 3; ++i)
        aPieces.emplace_back(LPCTSTR(Value("Bracing", ("Piece_" + std::to_string(i)).c_str())));
    std::sort(aPieces.begin(), aPieces.end());
    // The sort is by text, so 800 comes after 4800. The first field is the brace type, and the
    // last is the size value, 0 here because no bracing table was written.
    EXPECT_EQ(aPieces, (std::vector<std::string>{"0,3000.000000,22.000000,97.000000,3000.000000,0.000000",
                                                 "0,4800.000000,22.000000,97.000000,4800.000000,0.000000",
                                                 "0,800.000000,22.000000,97.000000,800.000000,0.000000"}));
}

// The size value of a piece is the design folder's bracing table entry for
// its width and depth; the two strap types carry none.
TEST_F(QuoteExportTest, APieceTakesItsSizeValueFromTheBracingTableOfTheJob)
{
    pAdd("T1");
    m_doc.pGetBraceSettings()->vSetMaxLength(4800.0);
    // The key is width and depth joined by an underscore, matching the section pAddBrace sets. The
    // entry has to exist before the export looks it up.
    WritePrivateProfileString("Bracing", "22_97", "1.75", "D:\\jobs\\house\\general.zqi");
    pAddBrace(3000.0);
    // Type 6 is one of the strap types. It has the same 22 by 97 section as the first brace, so
    // only its type can explain the 0 in its last field.
    pAddBrace(2000.0, 6);
    Export();
    std::vector<std::string> aPieces;
    for (int i = 1; i <= 2; ++i)
        aPieces.emplace_back(LPCTSTR(Value("Bracing", ("Piece_" + std::to_string(i)).c_str())));
    std::sort(aPieces.begin(), aPieces.end());
    EXPECT_EQ(aPieces, (std::vector<std::string>{"0,3000.000000,22.000000,97.000000,3000.000000,1.750000",
                                                 "6,2000.000000,22.000000,97.000000,2000.000000,0.000000"}));
    // Removes the table so that a later test working in the same folder does not pick up 1.75 for
    // its pieces.
    std::filesystem::remove(Host("general.zqi"));
}

TEST_F(QuoteExportTest, ARoofLineTakesItsAdjustmentAsAFactorOrAnAddition)
{
    pAdd("T1");
    // The stock length exceeds the 120000 brace, so no cutting changes the bracing total.
    m_doc.pGetBraceSettings()->vSetMaxLength(200000.0);
    pAddBrace(120000.0);
    pAddRoofLine(7, "*1.1", "Bracing timber");
    pAddRoofLine(7, "5", "Bracing plus");
    pAddRoofLine(22, "", "Own line");
    Export();
    EXPECT_EQ(Value("Roof", "Count"), CString("3"));
    // The model's bracing metres, wastage included, as the line shows them.
    const double dBase = std::atof(CRQuoRoof().GetQuantityText(7));
    // The brace of 120000 mm makes 120 m, and wastage can only add to it; the 0.01 allows for
    // rounding in the text. This has to be an ASSERT, because with a base of 0 the factor check
    // below would pass without proving anything.
    ASSERT_GT(dBase, 120.0 - 0.01);
    // The quantity is the second field. Mid skips past the first comma, and atof stops reading at
    // the next one.
    auto dQuantityOf = [](const char* pszItem) {
        const CString strItem = Value("Roof", pszItem);
        return std::atof(strItem.Mid(strItem.Find(',') + 1));
    };
    EXPECT_EQ(Value("Roof", "Item1").Left(2), CString("7,"));
    // The file holds a limited number of decimals, so quantities are compared with a tolerance
    // instead of exactly.
    EXPECT_NEAR(dQuantityOf("Item1"), dBase * 1.1, 1e-6);
    EXPECT_NEAR(dQuantityOf("Item2"), dBase + 5.0, 1e-6);
    // With no adjustment and no quantity from the model, the line's quantity is 0.
    EXPECT_EQ(Value("Roof", "Item3").Left(11), CString("0,0.000000,")) << "a line of its own kind goes as kind 0";
    EXPECT_EQ(Value("Roof", "Desc2"), CString("Bracing plus"));
}

TEST_F(QuoteExportTest, ARoofLinesAdditionCountsForEveryRoofAsTheQuotationSheetShowsIt)
{
    pAdd("T1");
    // Two roofs: the first line's addition of 5 counts once for each, giving 10, and at a unit
    // price of 3 the line costs 30.
    m_doc.pGetCommon()->vSetInt(155, 2);
    m_doc.pGetBraceSettings()->vSetMaxLength(200000.0);
    pAddBrace(120000.0);
    // Stored per roof: the sheet showed 10 and 2 x the bracing.
    pAddRoofLine(22, "5", "Own line")->m_dUnitPrice = 3.0;
    pAddRoofLine(7, "*2", "Bracing doubled");
    Export();
    const double dBase = std::atof(CRQuoRoof().GetQuantityText(7));
    // Drops one leading field per pass, so field 0 is the kind, 1 the quantity and 2 the price.
    // Without a comma, Find gives -1 and Mid(0) leaves the text as it is.
    auto dField = [](const char* pszItem, int nField) {
        CString strItem = Value("Roof", pszItem);
        for (int i = 0; i < nField; ++i)
            strItem = strItem.Mid(strItem.Find(',') + 1);
        return std::atof(strItem);
    };
    EXPECT_NEAR(dField("Item1", 1), 10.0, 1e-6);
    EXPECT_NEAR(dField("Item1", 2), 30.0, 1e-6) << "the price of the whole job";
    // A factor works on the quantity the model already gives, so the number of roofs is not
    // applied to it a second time.
    EXPECT_NEAR(dField("Item2", 1), dBase * 2.0, 1e-6);
}

TEST_F(QuoteExportTest, EachLayerWithTrussesGetsItsSectionOnlyWhenThereAreSeveral)
{
    // The marks are added out of order. By number they sort as T1, T2, T10, where plain text order
    // would put T10 before T2.
    pAdd("T2", "", 1, 0);
    pAdd("T10", "", 1, 0);
    pAdd("T1", "", 1, 0);
    Export();
    EXPECT_EQ(Value("General", "LayerCount"), CString("1"));
    EXPECT_EQ(Value("General", "Layer1"), CString("Standard"));
    // With one layer in use, its name is listed under General but no section is written for it.
    EXPECT_EQ(Value("Layer_Standard", "TrussCount"), CString("<none>"));

    // The returned index is what the truss stores as its layer. One truss on the new layer is
    // enough for both layers to get a section in the next export.
    const int nUpper = m_doc.pGetLayers()->nAddLayer("Upper", false);
    pAdd("U1", "", 1, nUpper);
    Export();
    EXPECT_EQ(Value("General", "LayerCount"), CString("2"));
    EXPECT_EQ(Value("General", "Layer2"), CString("Upper"));
    EXPECT_EQ(Value("Layer_Standard", "TrussCount"), CString("3"));
    EXPECT_EQ(Value("Layer_Standard", "Truss1"), CString("T1"));
    EXPECT_EQ(Value("Layer_Standard", "Truss2"), CString("T2"));
    EXPECT_EQ(Value("Layer_Standard", "Truss3"), CString("T10")) << "numbers sorted by value";
    EXPECT_EQ(Value("Layer_Upper", "Truss1"), CString("U1"));
}

TEST_F(QuoteExportTest, TheFileIsAnnouncedAndWithoutTrussesHoldsNothing)
{
    // A file left from an earlier export must not be taken for the current one, so an export
    // without trusses deletes it.
    WriteHostFile(Host("tmp/quote.zqi"), "[Old]\r\nKey=1\r\n");
    CObArray aNone;
    CRQuoteExport().vWrite(aNone);
    EXPECT_FALSE(std::filesystem::exists(Host("tmp/quote.zqi"))) << "the old file goes";
    const CString strPath = "D:\\jobs\\house\\tmp\\quote.zqi";
    // The path is published in the settings file and the registry even though no file was written,
    // so a reader has to cope with the path leading to nothing.
    EXPECT_EQ(strGetProfileString("Quote", "Path", "", strGetSettingsFile("KAP.INI", TRUE)), strPath);
    EXPECT_EQ(strReadRegistryString("Export", "Quote"), strPath);
}

TEST_F(QuoteExportTest, ValleyTrussesFarFromAnyValleyEachMakeASetOfTheirOwn)
{
    pAdd("T1");
    // The last argument 4 makes a valley truss, and the second point gives it a length of 1000. V1
    // and V2 have the same geometry but still count as two sets; T1 is not listed.
    pAddMember("V1", 0, 4)->m_Pnt[1] = CGPoint(1000, 0, 0);
    pAddMember("V2", 0, 4)->m_Pnt[1] = CGPoint(1000, 0, 0);
    Export();
    EXPECT_EQ(Value("Valley", "NoSet"), CString("2"));
    EXPECT_EQ(Value("Valley", "Set1"), CString("V1"));
    EXPECT_EQ(Value("Valley", "Set2"), CString("V2"));
}

// Clips and screws come from the design result file of each two-ply main
// truss, found by its design name, which need not be its mark.
TEST_F(QuoteExportTest, ClipsAndScrewsComeFromTheDesignFilesOfTwoPlyTrusses)
{
    // The mark and the design name differ on purpose. A file exists for each, with 3 clips under
    // T5-D and 9 under T5, so the result shows which name was used.
    CRTruss* pDouble = pAdd("T5", "", 2);
    pDouble->m_strDesignName = "T5-D";
    WriteDesignFile("[QelOWClips]\r\nClipsCount=3\r\n[PSTSScrews]\r\nPSTSScrewsSKU=SC1\r\nPSTSScrewsCount=4\r\n", "T5-D");
    WriteDesignFile("[QelOWClips]\r\nClipsCount=9\r\n[PSTSScrews]\r\nPSTSScrewsSKU=SC1\r\nPSTSScrewsCount=9\r\n", "T5");
    // A single-ply truss with a design file of its own: had its 7 clips been counted, the total
    // would be 10 and not 3.
    pAdd("T6", "", 1);
    WriteDesignFile("[QelOWClips]\r\nClipsCount=7\r\n", "T6");
    Export();
    EXPECT_EQ(Value("QelOWClips", "ClipsCount"), CString("3"));
    // In the export this key counts the different screw items, here 1, although the same key in
    // the design file held the quantity. The 4 screws are found under PSTSScrewsQty1.
    EXPECT_EQ(Value("PSTSScrews", "PSTSScrewsCount"), CString("1"));
    EXPECT_EQ(Value("PSTSScrews", "PSTSScrewsSKU1"), CString("SC1"));
    EXPECT_EQ(Value("PSTSScrews", "PSTSScrewsQty1"), CString("4"));
}

// Every cassette of the project is listed with the project's lifting
// straps, their item and count; without a strap item no cassette is listed.
TEST_F(QuoteExportTest, EachCassetteIsListedWithTheProjectsLiftingStraps)
{
    pAdd("T1");
    // The test owns the cassettes and the document only points to them, so the document's array
    // has to be emptied before this vector goes out of scope.
    std::vector<std::unique_ptr<CRCassette>> aCassettes;
    for (const char* pszMark : {"TKC1", "TKC2"})
    {
        aCassettes.push_back(std::make_unique<CRCassette>());
        aCassettes.back()->m_csMark = pszMark;
        m_doc.pGetCassetteAr()->Add(aCassettes.back().get());
    }
    CCassetteAncillaries* pStraps = m_doc.pGetCassetteAncillaries();
    const GUID guidStrap{0x11, 0x22, 0x33, {1, 2, 3, 4, 5, 6, 7, 8}};
    CString strStrap;
    // The expected text is made by the program's own conversion, so the test does not fix how a
    // GUID is written.
    ASSERT_TRUE(bGuidToString(guidStrap, strStrap));
    pStraps->vSetItem(0, guidStrap);
    pStraps->bSetQuantity(0, 6.0);
    Export();
    EXPECT_EQ(Value("Cassette", "CassetteCount"), CString("2"));
    EXPECT_EQ(Value("Cassette_1", "Desc"), CString("TKC1"));
    EXPECT_EQ(Value("Cassette_2", "Desc"), CString("TKC2"));
    // The straps are set once for the project, so both cassettes carry the same item and the full
    // count of 6, not a share of it.
    for (const char* pszSection : {"Cassette_1", "Cassette_2"})
    {
        EXPECT_EQ(Value(pszSection, "LiftingStrapSku1"), strStrap) << pszSection;
        EXPECT_EQ(Value(pszSection, "LiftingStrapCount1"), CString("6")) << pszSection;
    }

    // Clears only the item; the quantity of 6 stays set. The missing item alone is enough to drop
    // the cassette list.
    pStraps->vSetItem(0, GUID{});
    Export();
    EXPECT_EQ(Value("Cassette", "CassetteCount"), CString("<none>")) << "no strap item, no cassettes listed";
    // The fixture's teardown does not clear this array, so the test does it while the cassettes
    // still exist.
    m_doc.pGetCassetteAr()->RemoveAll();
}

} // namespace quoteexporttest
