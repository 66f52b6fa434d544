"""The tools around the lessons: the catalogue of programs, the README's tables and the lesson
pages. Run as `python3 -m lessons COMMAND` with scripts/ on the module path (the shell scripts do
it so); see __main__.py for the commands."""
