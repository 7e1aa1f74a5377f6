/*
 * Turns the text of a written DXF file into a flat list of code and value pairs and searches that
 * list for the tests. groupsOf makes the list; sectionOf cuts one section out of it, and
 * tableNames and headerValue search inside such a cut. Nothing is kept between calls. A search
 * that finds nothing gives an empty result or npos and does not fail the test itself, so the
 * caller has to check for it.
 */
#include "DxfTestSupport.h"

#include <gtest/gtest.h>

namespace kvdxftest {

Groups groupsOf(const std::string& strBytes)
{
    std::vector<std::string> lines;
    size_t nPos = 0;
    while (nPos < strBytes.size())
    {
        size_t nEnd = strBytes.find("\r\n", nPos);
        if (nEnd == std::string::npos)
        {
            ADD_FAILURE() << "text after the last CR LF";
            break;
        }
        std::string strLine = strBytes.substr(nPos, nEnd - nPos);
        if (strLine.find('\n') != std::string::npos || strLine.find('\r') != std::string::npos)
            ADD_FAILURE() << "line end other than CR LF in " << strLine;
        lines.push_back(strLine);
        nPos = nEnd + 2;
    }
    Groups groups;
    // Two lines make one group, the code and then its value. The bound i + 1 leaves out a last
    // line without a partner, which is reported below. std::stoi throws when a code line does not
    // start with a number.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
    if (lines.size() % 2)
        ADD_FAILURE() << "odd number of lines";
    return groups;
}

Groups itemAt(const Groups& groups, size_t nIndex)
{
    Groups item;
    if (nIndex >= groups.size())
        return item;
    item.push_back(groups[nIndex]);
    for (size_t i = nIndex + 1; i < groups.size() && groups[i].first != 0; i++)
        item.push_back(groups[i]);
    return item;
}

size_t nFindItem(const Groups& groups, const std::string& strWord, int nOccurrence, size_t nFrom)
{
    // The count goes down only on a match, because && evaluates it last. With nOccurrence 1 the
    // first match is passed over and the second returned.
    for (size_t i = nFrom; i < groups.size(); i++)
        if (groups[i].first == 0 && groups[i].second == strWord && nOccurrence-- == 0)
            return i;
    return std::string::npos;
}

Groups sectionOf(const Groups& groups, const std::string& strName)
{
    for (size_t i = 0; i + 1 < groups.size(); i++)
    {
        if (groups[i] == Group(0, "SECTION") && groups[i + 1] == Group(2, strName))
        {
            Groups section;
            // Without an ENDSEC the section runs to the end of the list.
            for (size_t k = i + 2; k < groups.size() && groups[k] != Group(0, "ENDSEC"); k++)
                section.push_back(groups[k]);
            return section;
        }
    }
    return Groups();
}

std::vector<std::string> tableNames(const Groups& groups, const std::string& strTable)
{
    std::vector<std::string> names;
    Groups tables = sectionOf(groups, "TABLES");
    for (size_t i = 0; i + 1 < tables.size(); i++)
    {
        if (tables[i] != Group(0, "TABLE") || tables[i + 1] != Group(2, strTable))
            continue;
        for (size_t k = i + 2; k < tables.size() && tables[k] != Group(0, "ENDTAB"); k++)
        {
            // An entry starts with a group 0 that repeats the table's own name, so (0, "LAYER")
            // opens an entry of table LAYER.
            if (tables[k] != Group(0, strTable))
                continue;
            // Only the entry's first group 2 counts. The search ends at the next group 0, so an
            // entry without a name adds nothing and does not borrow the next one's.
            for (size_t n = k + 1; n < tables.size() && tables[n].first != 0; n++)
                if (tables[n].first == 2)
                {
                    names.push_back(tables[n].second);
                    break;
                }
        }
    }
    return names;
}

std::string headerValue(const Groups& groups, const std::string& strName, int nCode)
{
    Groups header = sectionOf(groups, "HEADER");
    for (size_t i = 0; i < header.size(); i++)
    {
        if (header[i] != Group(9, strName))
            continue;
        // A variable's values end at the next group 9. Without that bound an absent code would be
        // answered from a later variable.
        for (size_t k = i + 1; k < header.size() && header[k].first != 9; k++)
            if (header[k].first == nCode)
                return header[k].second;
    }
    return "";
}

std::string textOf(const Groups& groups)
{
    std::string str;
    for (const Group& g : groups)
        str += std::to_string(g.first) + " " + g.second + "\n";
    return str;
}

} // namespace kvdxftest
