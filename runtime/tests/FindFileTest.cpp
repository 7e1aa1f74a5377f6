/*
 * Searches a small tree on the test's drive C with wildcard patterns and checks the empty-folder
 * test beside it. A pattern starts a search, and one shared loop then drains it into sets of names
 * and paths, so the order in which the host lists entries does not matter. That loop also expects
 * the search to have closed itself once it runs out.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/FindFile.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
class FindFileTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        WriteHostFile(DrivePath("c/f/a.kqp"), "");
        WriteHostFile(DrivePath("c/f/b.kqp"), "");
        WriteHostFile(DrivePath("c/f/c.txt"), "");
        // This makes a folder whose name matches *.kqp, so a file search that did not skip folders
        // would return it.
        WriteHostFile(DrivePath("c/f/sub.kqp/x"), "");
        std::filesystem::create_directories(DrivePath("c/empty"));
    }

    static std::set<std::string> Walk(CGFindFile& find, std::set<std::string>* pPaths = nullptr)
    {
        std::set<std::string> names;
        CString strName, strPath;
        while (find.bFindNext(strName, &strPath))
        {
            names.insert((LPCTSTR)strName);
            if (pPaths)
                pPaths->insert((LPCTSTR)strPath);
        }
        EXPECT_FALSE(find.bIsOpen());
        return names;
    }
};

TEST_F(FindFileTest, FilesFoldersOrBoth)
{
    CGFindFile files;
    files.vFindFirst("C:\\f\\*.kqp");
    std::set<std::string> paths;
    EXPECT_EQ(Walk(files, &paths), (std::set<std::string> {"a.kqp", "b.kqp"}));
    EXPECT_EQ(paths, (std::set<std::string> {"C:\\f\\a.kqp", "C:\\f\\b.kqp"}));

    CGFindFile both;
    // This has to come before vFindFirst, which already starts the search.
    both.vSetSkipDirs(0);
    both.vFindFirst("C:\\f\\*");
    EXPECT_EQ(Walk(both), (std::set<std::string> {"a.kqp", "b.kqp", "c.txt", "sub.kqp"}));

    CGFindDir dirs("C:\\f\\*");
    std::set<std::string> dirPaths;
    EXPECT_EQ(Walk(dirs, &dirPaths), (std::set<std::string> {"sub.kqp"}));
    // The pattern constructor keeps no folder.
    EXPECT_EQ(dirPaths, (std::set<std::string> {"\\sub.kqp"}));
}

TEST_F(FindFileTest, NothingFoundAndEmptyFolders)
{
    // A search without a hit is closed from the start, and asking it for the next name just gives
    // false.
    CGFindFile none("C:\\missing\\*.kqp");
    EXPECT_FALSE(none.bIsOpen());
    CString strName;
    EXPECT_FALSE(none.bFindNext(strName));
    EXPECT_TRUE(bIsFolderEmpty("C:\\empty"));
    EXPECT_FALSE(bIsFolderEmpty("C:\\f\\sub.kqp"));
}
}
