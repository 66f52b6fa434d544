"""The templates' words in the course's languages: written in English in the templates, marked
for translation (Jinja2's i18n extension), extracted by Babel into locale/lessons.pot, and
translated in locale/LANGUAGE/LC_MESSAGES/lessons.po, which is compiled here when the pages are
built. A missing or fuzzy translation is an error of the site's check (tests/scripts)."""

import gettext
from io import BytesIO
from pathlib import Path

from babel.messages.mofile import write_mo
from babel.messages.pofile import read_po
from babel.support import Translations

LOCALE = Path(__file__).parent / "locale"
DOMAIN = "lessons"
SOURCE_LANGUAGE = "en"


def po_file(language):
    return LOCALE / language / "LC_MESSAGES" / (DOMAIN + ".po")


def translations(language):
    """The compiled translations of the templates' words for a language; the words as they
    stand for the templates' own."""
    if language == SOURCE_LANGUAGE:
        return gettext.NullTranslations()
    with po_file(language).open("rb") as po:
        catalog = read_po(po, locale=language, domain=DOMAIN)
    compiled = BytesIO()
    write_mo(compiled, catalog)
    compiled.seek(0)
    return Translations(compiled, domain=DOMAIN)
