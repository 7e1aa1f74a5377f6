// A document that is the current one for the whole test, as the brace
// constructors need.
#pragma once

#include <gtest/gtest.h>

#include "app/KapDoc.h"

#include <memory>

class BraceDocTest : public ::testing::Test
{
protected:
    CKapDoc m_doc;
    std::unique_ptr<CForcedDocScope> m_pForced;
    void SetUp() override { m_pForced = std::make_unique<CForcedDocScope>(&m_doc); }
    void TearDown() override
    {
        m_doc.DeleteContents();
        m_pForced.reset();
    }
};
