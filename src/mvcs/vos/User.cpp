/*
 * Gives a new user a default birth date and replaces a zero country or city when it is read.
 */
#include "mvcs/vos/User.h"

#include "vo/DataValues.h"

User::User() : birthDate(DataValues::DATE_DEFAULT_AGE()) {}

int User::country() const
{
    if (m_country == 0)
        m_country = 1;
    return m_country;
}

int User::city() const
{
    // The member is mutable, so the replacement lasts: after this read, comparisons see 822
    // instead of 0.
    if (m_city == 0)
        m_city = 822;
    return m_city;
}
