.* a comment on the first line
:userdoc.
:title.IPF fixture
:h1 res=1.First heading
:i1.first entry
:i1.second entry
:p.Text with :hp2.bold:ehp2. and :hp1.italic:ehp1. words&per.
An &Ae.rger, a &unknown. entity, a colon&colon. and 5&amp.6 
end.
:ol.
:li.one
:ul.
:li.inner
:eul.
:li.two
:eol.
:ul compact.
:li.bullet
:eul.
:artwork name='pic.bmp' align=center.
:h2 res=2.Second heading
:xmp.
line one
line two
:exmp.
Joined
.br
after the break.
:euserdoc.
