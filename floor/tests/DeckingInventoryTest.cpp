// The decking inventory: which records of the file become items, how they
// are keyed and ordered, and the ancillary set built from them.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"
#include "app/KapDoc.h"
#include "floor/CassetteAncillaries.h"
#include "floor/RDeckingInventory.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/tests/KvHostLooks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
// Checks how inventory records become items, how the process-wide inventory is read from the
// user's file, and how the ancillary and lifting strap defaults are taken from it. Some tests work
// on local CRDeckingInventory objects; those that fill the object behind pGetDeckingInventory()
// clear it first and again when done, because its contents outlive a test. Two tests point
// LOCALAPPDATA at a temporary folder and put the old value back at the end. Where a test checks
// defaults, the inventory has to be in its intended state before the set is built.
const char* pszA = "{00000001-0000-0000-0000-000000000000}";
const char* pszB = "{00000002-0000-0000-0000-000000000000}";

// A text that does not parse is reported with EXPECT_TRUE, so the test fails but runs on with g,
// which starts as all zeros.
GUID guidOf(const char* psz)
{
    GUID g{};
    EXPECT_TRUE(bStringToGuid(psz, g));
    return g;
}
} // namespace

TEST(DeckingInventory, RecordsAreCheckedKeyedAndTheLastOfAKeyWins)
{
    CRDeckingInventory inv;
    EXPECT_TRUE(inv.bAddRecord(pszA, "Chipboard", 2400.0, 600.0, 22.0, true, eInvSheet));
    // False does not mean refused here: the key is already taken in this category, so the record
    // replaces the item. The count stays 1 and the name read back is the second one.
    EXPECT_FALSE(inv.bAddRecord(pszA, "Chipboard 2", 2400.0, 600.0, 18.0, true, eInvSheet));
    EXPECT_EQ(inv.nGetCount(eInvSheet), 1);
    const CRInventoryItem* pItem = nullptr;
    ASSERT_TRUE(inv.bFindItem(eInvSheet, guidOf(pszA), &pItem));
    EXPECT_EQ(pItem->strName, "Chipboard 2");
    // The same key in another category is another item.
    EXPECT_TRUE(inv.bAddRecord(pszA, "Screw", 0, 0, 0, false, eInvScrew));
    EXPECT_EQ(inv.nGetCount(eInvScrew), 1);

    // One rule per row, with the other values kept valid, so a failure points at the rule that
    // pszName prints. The keys differ from pszA and from each other, so a false result can't come
    // from a replaced item.
    struct Case
    {
        const char* pszName;
        const char* pszGuid;
        const char* pszItem;
        double dDepth;
        short nCategory;
        bool bStored;
    } aCases[] = {
        {"depth of exactly 1 fails", "{00000003-0000-0000-0000-000000000000}", "Thin", 1.0, 0, false},
        {"depth just above 1 passes", "{00000004-0000-0000-0000-000000000000}", "Thin", 1.01, 0, true},
        {"digits without braces", "00000005-0000-0000-0000-000000000000", "Bare", 20.0, 0, true},
        {"text that is no GUID", "{0000-zz}", "Bad", 20.0, 0, false},
        {"all-zero GUID", "{00000000-0000-0000-0000-000000000000}", "Zero", 20.0, 0, false},
        {"empty name", "{00000006-0000-0000-0000-000000000000}", "", 20.0, 0, false},
        {"category 6", "{00000007-0000-0000-0000-000000000000}", "Other", 20.0, 6, false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(inv.bAddRecord(c.pszGuid, c.pszItem, 2400.0, 600.0, c.dDepth, true, c.nCategory), c.bStored)
            << c.pszName;
    // pszA plus the two stored rows, the depth of 1.01 and the GUID without braces: 1 + 2 = 3. The
    // refused rows leave nothing behind.
    EXPECT_EQ(inv.nGetCount(eInvSheet), 3);
    // A category outside the range is answered with 0 or false, and a null result pointer makes
    // the lookup return false even though pszA is present.
    EXPECT_EQ(inv.nGetCount(6), 0);
    EXPECT_FALSE(inv.bFindItem(6, guidOf(pszA), &pItem));
    EXPECT_FALSE(inv.bFindItem(eInvSheet, guidOf(pszA), nullptr));
}

TEST(DeckingInventory, IdsComeInRegistryTextOrderAndBadCategoriesLeaveTheVector)
{
    CRDeckingInventory inv;
    // Fixed-width upper-case text sorts as the numbers do.
    inv.bAddRecord("{00000010-0000-0000-0000-000000000000}", "Second", 0, 0, 0, true, eInvTape);
    // Added second but returned first: the leading group decides, 00000009 before 00000010,
    // whatever FFFF in the next group says. Insertion order plays no part.
    inv.bAddRecord("{00000009-FFFF-0000-0000-000000000000}", "First", 0, 0, 0, true, eInvTape);
    inv.bAddRecord("{00000010-0000-0000-0000-0000000000AB}", "Third", 0, 0, 0, true, eInvTape);
    std::vector<GUID> aIds;
    ASSERT_EQ(inv.nGetItemIds(eInvTape, aIds), 3);
    CString str;
    ASSERT_TRUE(bGuidToString(aIds[0], str));
    EXPECT_EQ(str, "{00000009-FFFF-0000-0000-000000000000}");
    ASSERT_TRUE(bGuidToString(aIds[2], str));
    EXPECT_EQ(str, "{00000010-0000-0000-0000-0000000000AB}");
    // A return of 0 has two forms. For a category out of range the vector is left alone and still
    // holds the three tape ids; for a valid category without items it is emptied. A caller that
    // reuses a vector can't rely on it being cleared.
    EXPECT_EQ(inv.nGetItemIds(6, aIds), 0);
    EXPECT_EQ(aIds.size(), 3u);
    EXPECT_EQ(inv.nGetItemIds(eInvGlue, aIds), 0);
    EXPECT_TRUE(aIds.empty());
}

TEST(DeckingInventory, LabelsFollowTheCategory)
{
    // The category is left at its default, which gets the label of a sheet.
    CRInventoryItem item;
    item.strName = "OSB";
    item.dWidth = 2400.4;
    item.dLength = 600.6;
    item.dDepth = 18.0;
    // Sizes are rounded to whole numbers, not cut off: 2400.4 gives 2400 and 600.6 gives 601.
    EXPECT_EQ(strGetInventoryItemLabel(&item), "OSB (2400 x 601 x 18)");
    item.nCategory = eInvLiftingStrap;
    EXPECT_EQ(strGetInventoryItemLabel(&item), "OSB");
    item.nCategory = eInvGableRestraintBracket;
    // This category gets an empty label although the item has a name.
    EXPECT_EQ(strGetInventoryItemLabel(&item), "");
    EXPECT_EQ(nAncillaryCategory(0), eInvScrew);
    EXPECT_EQ(nAncillaryCategory(1), eInvGlue);
    EXPECT_EQ(nAncillaryCategory(2), eInvTape);
    // An index past the known ancillaries falls back to the screw category, so the result is a
    // valid category for such an index too.
    EXPECT_EQ(nAncillaryCategory(7), eInvScrew);
}

TEST(DeckingInventory, TheUsersFileLoadsOnFirstUseAndUnlistedItemsStillServeTheDefaults)
{
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kvdecking-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Qelmar_Products" / "Inventories");
    {
        // The inner scope closes the stream, so the whole text is on disk before the inventory
        // reads it.
        std::ofstream out(folder / "Qelmar_Products" / "Inventories" / "Decking.XML");
        // The records differ on purpose: the second has lower-case tag and attribute names and no
        // sizes, the third reuses pszB in another category, and the fourth has a key that is no
        // GUID. The first three load; the fourth is dropped, which is why the tape count below is
        // 0.
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Inventory>\n"
               "<Item Guid=\"" << pszB << "\" Name=\"Chipboard P5\" Width=\"2400\" Length=\"600\" Depth=\"22\" "
               "Listed=\"1\" Category=\"0\"/>\n"
               "<item guid=\"" << pszA << "\" name=\"Screw 4x50\" listed=\"0\" category=\"1\"/>\n"
               "<Item Guid=\"" << pszB << "\" Name=\"Glue\" Listed=\"0\" Category=\"2\"/>\n"
               "<Item Guid=\"not a guid\" Name=\"Lost\" Category=\"3\"/>\n"
               "</Inventory>\n";
    }
    const char* pszOld = std::getenv("LOCALAPPDATA");
    // The value is copied because setenv may invalidate the pointer getenv returned. pszOld is
    // later used just to tell whether the variable existed.
    const std::string strOld = pszOld ? pszOld : "";
    setenv("LOCALAPPDATA", KvToProgramPath(folder.c_str()).c_str(), 1);
    EXPECT_EQ(strGetDeckingInventoryPath(),
              CString(KvToProgramPath(folder.c_str()).c_str()) + "\\Qelmar_Products\\Inventories\\Decking.XML");

    // Other tests of this program may have filled the process's inventory.
    pGetDeckingInventory()->vClear();
    CRDeckingInventory* pInventory = pGetDeckingInventory();
    EXPECT_EQ(pInventory->nGetCount(eInvSheet), 1);
    EXPECT_EQ(pInventory->nGetCount(eInvScrew), 1);
    EXPECT_EQ(pInventory->nGetCount(eInvGlue), 1);
    EXPECT_EQ(pInventory->nGetCount(eInvTape), 0);
    const CRInventoryItem* pSheet = nullptr;
    ASSERT_TRUE(pInventory->bFindItem(eInvSheet, guidOf(pszB), &pSheet));
    EXPECT_DOUBLE_EQ(pSheet->dLength, 600.0);
    EXPECT_TRUE(pSheet->bListed);

    CRDeckingAncillaries set;
    // The screw and the glue are taken although their records say Listed=0. Tape has no item, so
    // index 2 yields a null GUID but keeps its default quantity; index 3 lies past the set and
    // yields a null GUID and 0.
    EXPECT_TRUE(IsEqualGUID(set.GetItemId(0), guidOf(pszA)));
    EXPECT_TRUE(IsEqualGUID(set.GetItemId(1), guidOf(pszB)));
    EXPECT_TRUE(bIsNullGUID(set.GetItemId(2)));
    EXPECT_TRUE(bIsNullGUID(set.GetItemId(3)));
    EXPECT_DOUBLE_EQ(set.dGetQuantity(0), 20.0);
    EXPECT_DOUBLE_EQ(set.dGetQuantity(1), 0.2);
    EXPECT_DOUBLE_EQ(set.dGetQuantity(2), 0.125);
    EXPECT_DOUBLE_EQ(set.dGetQuantity(3), 0.0);

    if (pszOld)
        setenv("LOCALAPPDATA", strOld.c_str(), 1);
    else
        unsetenv("LOCALAPPDATA");
    std::filesystem::remove_all(folder);
    // Emptied so that the items of the deleted file don't stay in the shared inventory for later
    // tests.
    pInventory->vClear();
}

// An open builds several decking defaults, each asking for the inventory:
// a file that is not there is looked for once, and still found the moment
// another program makes it, its folder or the folder above.
TEST(DeckingInventory, AMissingFileIsLookedForOnceAndSeenOnceMade)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kvdecking-missing-" + std::to_string(::getpid()));
    // Removes what an earlier run with the same process id may have left; a leftover file would
    // spoil the missing-file cases.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* pszOld = std::getenv("LOCALAPPDATA");
    const std::string strOld = pszOld ? pszOld : "";
    setenv("LOCALAPPDATA", KvToProgramPath(folder.c_str()).c_str(), 1);
    const std::filesystem::path inventories = folder / "Qelmar_Products" / "Inventories";
    // Creates the folders as well as the file, so it works from any of the three starting states.
    auto vMake = [&] {
        std::filesystem::create_directories(inventories);
        std::ofstream out(inventories / "Decking.XML");
        out << "<Inventory><Item Guid=\"" << pszB << "\" Name=\"Chipboard\" Width=\"2400\" Length=\"600\" "
               "Depth=\"22\" Listed=\"1\" Category=\"0\"/></Inventory>\n";
    };
    const struct
    {
        const char* pszName;
        std::function<void()> vPrepare;
    } aCases[] = {
        {"no folder of the maker", [] {}},
        {"the maker's folder without inventories", [&] { std::filesystem::create_directories(folder / "Qelmar_Products"); }},
        {"the inventories folder without the file", [&] { std::filesystem::create_directories(inventories); }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Drops the folders and the file made by the previous case, so that vPrepare alone decides
        // how much of the path exists.
        std::filesystem::remove_all(folder / "Qelmar_Products");
        c.vPrepare();
        kvhostlooks::CHostLookCount looks("Decking.XML");
        // An empty inventory reads its file at every access, this one too.
        pGetDeckingInventory()->vClear();
        EXPECT_GT(looks.nLooks(), 0) << "the first ask reads";
        // Counting starts afresh after the first look, so the 0 expected below covers both sets
        // and the direct ask.
        looks.vRestart();
        CRDeckingAncillaries first, second;
        EXPECT_EQ(pGetDeckingInventory()->nGetCount(eInvSheet), 0);
        EXPECT_EQ(looks.nLooks(), 0) << "no ask after the first looks again";
        vMake();
        // The earlier miss must not be kept as a final answer: once the file exists the next ask
        // has to load it, without a vClear in between.
        EXPECT_EQ(pGetDeckingInventory()->nGetCount(eInvSheet), 1) << "made from outside, read at the next ask";
        pGetDeckingInventory()->vClear();
    }

    if (pszOld)
        setenv("LOCALAPPDATA", strOld.c_str(), 1);
    else
        unsetenv("LOCALAPPDATA");
    std::filesystem::remove_all(folder);
}

// A new project's lifting straps: the first strap of the inventory's order
// and four of them; without a strap in the inventory no item and still four.
TEST(DeckingInventory, TheCassetteLiftingStrapsDefaultToTheFirstStrapOfTheInventory)
{
    const struct
    {
        const char* pszName;
        bool bStraps;
        const char* pszExpected;
    } aCases[] = {{"straps listed", true, "{00000009-FFFF-0000-0000-000000000000}"}, {"no straps", false, nullptr}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRDeckingInventory* pInventory = pGetDeckingInventory();
        pInventory->vClear();
        // A sheet keeps the inventory from being read from the user's file again.
        ASSERT_TRUE(pInventory->bAddRecord(pszB, "Chipboard", 2400.0, 600.0, 22.0, true, eInvSheet));
        if (c.bStraps)
        {
            // Strap B goes in before Strap A although its key sorts later, so taking the first one
            // added would give the wrong strap. The tape under pszA has the lowest key of the
            // three and shows that the choice stays within the strap category.
            pInventory->bAddRecord("{00000010-0000-0000-0000-000000000000}", "Strap B", 0, 0, 0, true,
                                   eInvLiftingStrap);
            pInventory->bAddRecord("{00000009-FFFF-0000-0000-000000000000}", "Strap A", 0, 0, 0, true,
                                   eInvLiftingStrap);
            pInventory->bAddRecord(pszA, "Tape", 0, 0, 0, true, eInvTape);
        }
        CCassetteAncillaries straps;
        GUID guid{};
        straps.GetItem(0, guid);
        if (c.pszExpected != nullptr)
            EXPECT_TRUE(IsEqualGUID(guid, guidOf(c.pszExpected)));
        else
            EXPECT_TRUE(bIsNullGUID(guid));
        // Checked in both cases, since the quantity of 4 doesn't depend on a strap being found.
        EXPECT_DOUBLE_EQ(straps.dGetQuantity(0), 4.0);
        pInventory->vClear();
    }
}

TEST(DeckingInventory, AncillariesAreStoredFromFormat524AndOlderFilesKeepTheDefaults)
{
    CKapDoc doc;
    CRDeckingAncillaries set;
    set.vSetItemId(2, guidOf(pszA));
    set.vSetQuantity(0, 12.5);
    // Index 5 lies outside the three ancillaries; the size check below shows that no extra entry
    // is written for it.
    set.vSetQuantity(5, 99.0);
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 589, [&](CArchive& ar) { set.Serialize(ar); });
    // A 4-byte count, then three entries of a 16-byte GUID and an 8-byte double: 4 + 3 * 24 = 76
    // bytes.
    ASSERT_EQ(aBytes.size(), 4u + 3u * 24u);
    // The low byte of the count comes first. In the same way byte 4 + 48 = 52 is the low byte of
    // the GUID's first group, which is 1 for pszA.
    EXPECT_EQ(aBytes[0], 3);
    // Ancillary 2's GUID starts after two entries and the count.
    EXPECT_EQ(aBytes[4 + 2 * 24], 1);
    CRDeckingAncillaries loaded;
    // A value that differs from the stored one, so that reading 0.125 afterwards proves the load
    // replaced it.
    loaded.vSetQuantity(2, 7.0);
    EXPECT_TRUE(bLoadFromDoc(doc, 589, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_TRUE(IsEqualGUID(loaded.GetItemId(2), guidOf(pszA)));
    EXPECT_DOUBLE_EQ(loaded.dGetQuantity(0), 12.5);
    EXPECT_DOUBLE_EQ(loaded.dGetQuantity(2), 0.125);

    // One format below 524 the set writes no bytes at all, not even a count of 0.
    EXPECT_TRUE(aStoreInDoc(doc, 523, [&](CArchive& ar) { set.Serialize(ar); }).empty());
    // An archive of no project stores nothing either.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    set.Serialize(ar);
    // Close flushes the archive's buffer; without it the length could be 0 merely because nothing
    // had reached the file yet.
    ar.Close();
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(DeckingInventory, AnItemKeepsWhatItIsMadeWith)
{
    GUID guid{};
    ASSERT_TRUE(bStringToGuid("{44444444-4444-4444-4444-444444444444}", guid));
    const CRInventoryItem item(guid, "Tape", 0.0, 0.0, 0.0, false, eInvTape);
    EXPECT_TRUE(IsEqualGUID(item.guidItem, guid));
    EXPECT_EQ(item.strName, "Tape");
    EXPECT_EQ(item.dWidth + item.dLength + item.dDepth, 0.0);
    EXPECT_FALSE(item.bListed);
    EXPECT_EQ(item.nCategory, 3);
    EXPECT_TRUE(item.bIsValid()) << "only sheets need their sizes";
    // Width and depth are fine, so the length of exactly 1 makes the sheet invalid: the limit
    // itself fails, as it does for the depth in bAddRecord.
    const CRInventoryItem sheet(guid, "Board", 2400.0, 1.0, 22.0, true, eInvSheet);
    EXPECT_FALSE(sheet.bIsValid());
}
