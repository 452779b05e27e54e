#pragma once
// A level-oriented layer over the analytics service: one LevelEvent per level index, one StepEvent
// per step index of a level, each sending progression and design events whose ids follow a fixed
// grammar ("Level_0003", "Score:Level_0005:World_0002", "Skip:Level_0007:Part_0001"), and timing
// levels and steps in analytics play time. Events go to the current world's analytics service; with
// none they are dropped.
#include <map>
#include <string>

namespace VorplexTools::QuarnManager {

class Analytics {
public:
    class LevelEvent {
    public:
        class StepEvent {
        public:
            StepEvent(LevelEvent& level, int stepIndex);

            LevelEvent* levelEvent;
            std::string index; // "Part_" + at least four digits
            float sessionPlaytimeStart = 0;

            void CustomEvent(const std::string& eventName);
            void CustomEvent(const std::string& eventName, float eventValue);
            void ProgressionStart();
            void ProgressionComplete();
            void ProgressionFailed();
            void ProgressionTime();
            void Reset();
            void Skip();

        private:
            std::string Path() const; // L + ":" + S
        };

        LevelEvent(int levelIndex, const std::string& levelId);

        std::string index; // "Level_" + at least four digits
        std::string id;    // "LvlId_" + the id, when one was given
        bool hasId = false;
        std::string world; // "World_" + at least four digits, once SetWorld was called
        std::string indexAndWorld;
        bool hasWorld = false;
        std::map<int, StepEvent> stepEvents;
        float sessionPlaytimeStart = 0;

        void SetWorld(int worldIndex);
        // The step object of `stepIndex`, created on first request.
        StepEvent& GetStep(int stepIndex);

        void CustomEvent(const std::string& eventName);
        void CustomEvent(const std::string& eventName, float eventValue);
        void ProgressionStart();
        void ProgressionComplete();
        void ProgressionFailed();
        void ProgressionTime();
        void Reset();
        void Skip();
        void Money(int value, int valueInWallet);
        void Score(int value);
        void Progression(int value);
        void PlayerPerformance(const std::string& name, int value);
        void PlayerPerformance(const std::string& name, float value);
        void PlayerPerformance(const std::string& name, const std::string& value);
        void IncrementalUpgrade(const std::string& name, int level);
        void IncrementalOfflineReward(int value);
    };

    static void CustomEvent(const std::string& eventName);
    static void CustomEvent(const std::string& eventName, float eventValue);

    // The level object of `index`, created with `id` on first request; a later request with another
    // id returns the first object unchanged.
    static LevelEvent& GetLevel(int index, const std::string& id = "");

    // Every level handed out so far, by index.
    static const std::map<int, LevelEvent>& LevelEvents() { return levelEvents(); }

    // `value` padded with zeros to at least four digits ("0012", "12345", "-0003").
    static std::string Padded(int value);
    // The default short decimal form of a float ("30", "0.5", "1e+07").
    static std::string FloatText(float value);

private:
    static std::map<int, LevelEvent>& levelEvents();
};

} // namespace VorplexTools::QuarnManager
