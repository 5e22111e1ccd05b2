#pragma once

#include "platform/rating/RatingExtension.h"

namespace platform {

// Stand-in for the rating service in tests: answers the support query as told (none: the query
// fails) and counts the queries.
class FakeRatingExtension : public RatingExtension
{
    Q_OBJECT
public:
    explicit FakeRatingExtension(std::optional<bool> supported = true, QObject *parent = nullptr)
        : RatingExtension(parent), m_supported(supported)
    {}

    std::optional<bool> isSupported() const override
    {
        ++m_queries;
        return m_supported;
    }

    void setSupported(std::optional<bool> supported) { m_supported = supported; }
    int supportQueries() const { return m_queries; }

private:
    std::optional<bool> m_supported;
    mutable int m_queries = 0;
};

} // namespace platform
