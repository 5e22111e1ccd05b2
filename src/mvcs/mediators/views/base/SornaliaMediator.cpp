#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include "models/SingletonSornalia.h"

SornaliaMediator::SornaliaMediator() : singleton(SingletonSornalia::getInstance()) {}

SornaliaMediator::~SornaliaMediator() = default;
