#include "models/SingletonSornalia.h"

SingletonSornalia *SingletonSornalia::getInstance()
{
    // Published before anything else is built, and kept for the whole run.
    static SingletonSornalia *instance = new SingletonSornalia;
    return instance;
}
