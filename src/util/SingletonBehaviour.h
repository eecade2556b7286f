// Base of a component that is meant to exist once in the scene, reached through Instance().
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "util/BehaviourWithInit.h"
#include "util/Debug.h"

namespace brisko {

template <class T>
class SingletonBehaviour : public BehaviourWithInit {
  public:
    // The first object of class T in the scene, initialised on first use; nullptr (with a
    // development log line) when there is none.
    static T* Instance() {
        if (!_instance) {
            _instance = engine::Engine::current().scene().template findFirstOfType<T>();
            if (_instance) {
                _instance->InitIfNeeded();
            } else {
                DEBUG_LOG_WARNING(engine::shortTypeName(typeid(T)) + " is nothing");
            }
        }
        return _instance.get();
    }

    // A second object stays, but is reported.
    void onCreate() override {
        if (Instance() != static_cast<T*>(this))
            DEBUG_LOG_WARNING(engine::shortTypeName(typeid(T)) + " is duplicated");
    }

  private:
    // A weak handle: it reads empty once the scene that held the instance is gone.
    static inline engine::Ref<T> _instance;
};

}  // namespace brisko
