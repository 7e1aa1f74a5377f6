// Windows.Globalization.NumberFormatting: the decimal formatter a number box
// shows its value with, and the rounder that formatter rounds by.
#pragma once

#include "platform/winrt/WinRtActivation.h"

#include <memory>
#include <optional>
#include <string>

// The platform's rounding algorithms, with its values.
enum class RoundingAlgorithm
{
    None = 0,
    RoundDown = 1,
    RoundUp = 2,
    RoundTowardsZero = 3,
    RoundAwayFromZero = 4,
    RoundHalfDown = 5,
    RoundHalfUp = 6,
    RoundHalfTowardsZero = 7,
    RoundHalfAwayFromZero = 8,
    RoundHalfToEven = 9,
    RoundHalfToOdd = 10,
};

class INumberRounder
{
public:
    virtual ~INumberRounder() = default;
    virtual double RoundDouble(double dValue) const = 0;
};

// Rounds to a whole multiple of the increment.
class IncrementNumberRounder : public INumberRounder
{
public:
    double Increment() const { return m_dIncrement; }
    // The increment must be above 0; std::invalid_argument otherwise.
    void Increment(double dIncrement);
    RoundingAlgorithm GetRoundingAlgorithm() const { return m_algorithm; }
    // None is no algorithm to round by: std::invalid_argument.
    void SetRoundingAlgorithm(RoundingAlgorithm algorithm);
    double RoundDouble(double dValue) const override;

private:
    double m_dIncrement = 1;
    RoundingAlgorithm m_algorithm = RoundingAlgorithm::RoundHalfUp;
};

// Numbers as decimal text with "." as the decimal point: rounded by its
// rounder when it has one, then in the shortest form that reads back to the
// rounded value, with at least IntegerDigits digits before the point and
// FractionDigits after it.
class DecimalFormatter : public IKvXamlElement
{
public:
    DecimalFormatter() : IKvXamlElement(KvXamlKind::Object) {}
    int IntegerDigits() const;
    void IntegerDigits(int n) { SetValue(L"IntegerDigits", double(n)); }
    int FractionDigits() const;
    void FractionDigits(int n) { SetValue(L"FractionDigits", double(n)); }
    bool IsGrouped() const;
    void IsGrouped(bool b) { SetValue(L"IsGrouped", b); }
    bool IsDecimalPointAlwaysDisplayed() const;
    void IsDecimalPointAlwaysDisplayed(bool b) { SetValue(L"IsDecimalPointAlwaysDisplayed", b); }
    const std::shared_ptr<INumberRounder>& NumberRounder() const { return m_pRounder; }
    void NumberRounder(std::shared_ptr<INumberRounder> pRounder) { m_pRounder = std::move(pRounder); }

    std::wstring FormatDouble(double dValue) const;
    // Reads a text as the formatter writes it (group separators allowed);
    // empty when the whole text is no such number.
    std::optional<double> ParseDouble(const std::wstring& strText) const;

private:
    int nSetting(const wchar_t* pszName, int nDefault) const;
    bool bSetting(const wchar_t* pszName) const;
    std::shared_ptr<INumberRounder> m_pRounder;
};
